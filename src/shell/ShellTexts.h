/*
 * Holds the translations that ShellText::Get searches, one row for each English wording. Get walks
 * the rows from the top, compares the whole English string and returns the German or Spanish
 * member of the first match. The wording is therefore also the key: when it changes here, the
 * callers' strings must change with it, or the text shows in English. The table is constant and
 * made of string literals, so it needs no set-up before use and nothing has to be freed.
 */
#pragma once

namespace by {

// Rows fill these members by position, so their order must match the order in the table. A further
// language needs a member at the end, a value in each row, a name in ShellText::Languages(), a
// column in ShellText::Get and a higher maximum in GameSettings::kLanguage. A row that leaves out
// a value still compiles, but the member is then null, and Get must not build a string from null.
struct TranslatedText {
    // Matched exactly, with case and punctuation: "back to menu?" and "Back to the menu" are
    // separate rows. If two rows had the same wording, the second would never be reached.
    const char* english;
    // Column 0 in ShellText::Get. A word that is the same in both languages is still written out,
    // as with "System".
    const char* german;
    // Column 1 in ShellText::Get. Phrases are not put together from single words: "Break" gives
    // "Romper", while "Break / place" needs its own row for "Romper / poner".
    const char* spanish;
};

namespace shell_texts {

// Every text of the shell's screens and popups, by its English wording.
inline constexpr TranslatedText kTexts[] = {
    // start-up and menu
    {"LOADING", "LADE", "CARGANDO"},
    {"Levels", "Level", "Niveles"},
    {"World", "Welt", "Mundo"},
    {"How to play", "So wird gespielt", "Cómo se juega"},
    {"Reset progress", "Fortschritt löschen", "Borrar progreso"},
    {"Settings", "Einstellungen", "Ajustes"},
    {"Rate", "Bewerten", "Valorar"},
    {"More games", "Mehr Spiele", "Más juegos"},
    {"Website", "Webseite", "Sitio web"},
    {"Privacy policy", "Datenschutz", "Privacidad"},
    {"Menu", "Menü", "Menú"},
    // settings
    {"Music volume", "Musik", "Música"},
    {"Sound volume", "Geräusche", "Sonidos"},
    {"Field of view", "Sichtfeld", "Campo de visión"},
    {"View distance", "Sichtweite", "Distancia de visión"},
    {"Look sensitivity", "Blick-Empfindlichkeit", "Sensibilidad"},
    {"Invert look", "Blick umkehren", "Invertir vista"},
    {"Shadows", "Schatten", "Sombras"},
    {"None", "Keine", "Ninguna"},
    {"Hard", "Hart", "Duras"},
    {"Soft", "Weich", "Suaves"},
    {"Full screen", "Vollbild", "Pantalla completa"},
    {"Vsync", "VSync", "VSync"},
    {"Frame rate", "Bildrate", "Fotogramas"},
    {"Language", "Sprache", "Idioma"},
    {"System", "System", "Sistema"},
    {"Arrows", "Pfeiltasten", "Flechas"},
    {"Left", "Links", "Izquierda"},
    {"Right", "Rechts", "Derecha"},
    // popups
    {"Leave Blockyard?", "Blockyard verlassen?", "¿Salir de Blockyard?"},
    {"Your settings are kept for the next time.",
     "Deine Einstellungen bleiben für das nächste Mal.",
     "Tus ajustes se guardan para la próxima vez."},
    {"Stay", "Bleiben", "Quedarse"},
    {"Quit", "Beenden", "Salir"},
    {"Yes", "Ja", "Sí"},
    {"No", "Nein", "No"},
    {"Leave this world? It is not saved.", "Diese Welt verlassen? Sie ist nicht gespeichert.",
     "¿Salir de este mundo? No está guardado."},
    {"back to menu?", "zurück zum Menü?", "¿volver al menú?"},
    {"reset stats?", "Fortschritt löschen?", "¿borrar el progreso?"},
    {"Enjoying Blockyard?", "Gefällt dir Blockyard?", "¿Te gusta Blockyard?"},
    {"A rating in the store helps other builders find the game.",
     "Eine Bewertung im Store hilft anderen Baumeistern, das Spiel zu finden.",
     "Una valoración en la tienda ayuda a otros constructores a encontrar el juego."},
    {"Rate now", "Jetzt bewerten", "Valorar ahora"},
    {"Later", "Später", "Más tarde"},
    {"No, thanks", "Nein, danke", "No, gracias"},
    {"Close", "Schließen", "Cerrar"},
    // how to play
    {"Builder", "Baumodus", "Constructor"},
    {"Arcade", "Arcade", "Arcade"},
    {"W A S D", "W A S D", "W A S D"},
    {"Walk", "Gehen", "Andar"},
    {"Space", "Leertaste", "Espacio"},
    {"Jump", "Springen", "Saltar"},
    {"Fly up / down", "Hoch / runter fliegen", "Volar arriba / abajo"},
    {"Mouse look on / off", "Mausblick an / aus", "Mirar con el ratón sí / no"},
    {"Left / right click", "Links- / Rechtsklick", "Clic izquierdo / derecho"},
    {"Break / place", "Abbauen / setzen", "Romper / poner"},
    {"Choose a bar slot", "Leistenfeld wählen", "Elegir casilla de la barra"},
    {"1 - 6, wheel", "1 - 6, Mausrad", "1 - 6, rueda"},
    {"Undo / redo", "Rückgängig / wiederholen", "Deshacer / rehacer"},
    {"Back, or quit", "Zurück, oder beenden", "Atrás, o salir"},
    {"Pencil", "Stift", "Lápiz"},
    {"Builder mode", "Baumodus", "Modo constructor"},
    {"Mouse", "Maus", "Ratón"},
    {"Aims further", "Zielt weiter", "Apunta más lejos"},
    {"Build the bar's block", "Block der Leiste bauen", "Construir el bloque de la barra"},
    {"Break", "Abbauen", "Romper"},
    {"Turn", "Drehen", "Girar"},
    {"Box corner", "Quader-Ecke", "Esquina de caja"},
    {"Nudge the corner", "Ecke verschieben", "Mover la esquina"},
    {"Drive the bulldozer", "Den Bulldozer fahren", "Conducir el bulldozer"},
    {"Push rocks", "Felsen schieben", "Empujar rocas"},
    {"Off the platform", "Von der Plattform", "Fuera de la plataforma"},
    {"n rocks at once", "n Felsen auf einmal", "n rocas a la vez"},
    {"n x n points", "n x n Punkte", "n x n puntos"},
    {"Too many rocks", "Zu viele Felsen", "Demasiadas rocas"},
    {"Game over", "Spiel vorbei", "Fin del juego"},
    {"Back to the menu", "Zurück zum Menü", "Volver al menú"},
    {"Right Shift", "Umschalt rechts", "Mayús derecha"},
    {"Backspace", "Rücktaste", "Retroceso"},
};

}  // namespace shell_texts
}  // namespace by
