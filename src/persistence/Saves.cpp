/*
 * Writes the world and the placed objects to a pair of text files and reads them back into the
 * running scene. Saving formats both texts, prepares both replacements and then commits or drops
 * them together. Loading reads the world first, falling back to its backup when the main file has
 * a fault, and that choice decides which objects file is read. Parsing and applying are separate
 * steps, so the part read before a fault can still be applied. Errors go to the log with their
 * line, and to the player as a short message.
 */
#include "persistence/Saves.h"

#include "editing/AddDelCubes.h"
#include "editing/ObjectManager.h"
#include "editing/StandaloneObject.h"
#include "persistence/AtomicFile.h"
#include "persistence/TextLines.h"
#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "player/FPController.h"
#include "world/ChangeLog.h"
#include "world/GameCore.h"
#include "world/WorldChanges.h"

namespace by {

namespace {

constexpr const char* kBackupLoaded = "the save before it was loaded";

// The lines are views into text, so they hold only while this object lives and its text is neither
// changed nor moved elsewhere.
struct FileLines {
    std::string text;
    std::vector<std::string_view> lines;
};

// Every line as it stands, empty ones included: an empty line in a save is an error there.
FileLines ReadLines(const std::string& path, bool& found) {
    FileLines f;
    std::optional<std::string> text = ReadWholeFile(path);
    // Tells a missing file from an empty one, as both come back without text.
    found = text.has_value();
    if (!text) return f;
    f.text = std::move(*text);
    f.lines = SplitLines(f.text, false);
    return f;
}

// A save always ends with a line end and has its settings line: without them it was cut off
// or emptied by something other than the game.
WorldRead ReadSavedWorld(const FileLines& f) {
    // The extra checks run only when the parser found no fault, so an earlier error keeps its own
    // line and text.
    WorldRead r = ReadWorldLines(f.lines);
    if (r.ok() && f.lines.empty()) {
        r.error_line = 0;
        r.error = "the file is empty";
    } else if (r.ok() && f.text.back() != '\n') {
        // What came before the cut line stays read; the cut line itself is not taken.
        r.error_line = f.lines.size() - 1;
        r.error = "the last line is cut off";
        if (f.lines.size() > 2) {
            r.changes.pop_back();
        } else if (f.lines.size() == 2) {
            r.player.reset();
        } else {
            r.seed.reset();
            r.flat_center.reset();
            r.flat_center_height.reset();
            r.flat_center_size.reset();
        }
    }
    return r;
}

}  // namespace

// Prefers the core on this scene object and falls back to the global one. The result can be null,
// so callers test it.
GameCore* Saves::Core() const {
    if (auto* core = gameObject().GetComponent<GameCore>()) return core;
    return GameCore::instance;
}

// Same order as Core: the log of the editor on this object first, then the shared one, which may
// be null.
ChangeLog* Saves::Log() const {
    if (auto* editor = gameObject().GetComponent<AddDelCubes>()) return &editor->changes;
    return WorldChanges::log;
}

void Saves::Awake() {
    SetLoadButtons(HasSave());
}

// The backup alone is enough, because LoadWorld turns to it when the main file is missing.
bool Saves::HasSave() {
    const std::string& folder = Application::persistentDataPath();
    return FileExists(folder + kWorldFile) || FileExists(folder + kWorldFile + ".bak");
}

void Saves::SetLoadButtons(bool clickable) {
    for (GameObject* button : load_buttons) {
        if (!button) continue;
        if (auto* widget = button->GetComponent<Selectable>()) widget->interactable = clickable;
    }
}

void Saves::SaveData(const std::string& path) {
    // The two files are one save: both new contents go to the disk first, and only when both
    // are there do they replace the old pair, so a full disk or a read-only folder never
    // leaves a new world beside old objects.
    const std::string world = path + kWorldFile, objects = path + kObjectsFile;
    std::string worldError, objectsError;
    std::optional<std::string> worldText = WorldText();
    // Without a world text nothing is prepared, and worldReady stays false, which also holds back
    // the objects file.
    bool worldReady = worldText && PrepareReplacement(world, *worldText, worldError);
    if (!worldText) worldError = "no world on this scene object";
    // Tried even when the world has already failed, so that the log can give the objects file's
    // own error too.
    bool objectsReady = PrepareReplacement(objects, ObjectsText(), objectsError);
    bool worldSaved = false, objectsSaved = false;
    if (worldReady && objectsReady) {
        worldSaved = CommitReplacement(world, worldError);
        objectsSaved = CommitReplacement(objects, objectsError);
    } else {
        // Both are dropped whichever one failed, since the other may already be prepared.
        DropReplacement(world);
        DropReplacement(objects);
        // The file that was ready has no error of its own; this gives the log the reason it was
        // still not replaced.
        if (worldReady) worldError = "not replaced: the objects file could not be written";
        if (objectsReady) objectsError = "not replaced: the world file could not be written";
    }
    GameCore* core = Core();
    if (worldSaved) {
        if (core) core->ShowMessage("world data saved");
        // Awake may have found no save and turned the buttons off; now there is one to load.
        SetLoadButtons(true);
    } else {
        Debug::Log("write data error");
        Debug::Log(world + ": " + worldError);
        if (core) core->ShowMessage("write data error");
    }
    if (!objectsSaved) {
        Debug::Log("write characters error");
        Debug::Log(objects + ": " + objectsError);
        if (core) core->ShowMessage("write characters error");
    }
}

std::optional<std::string> Saves::WorldText() const {
    GameCore* core = Core();
    ChangeLog* log = Log();
    if (!core || !log) return std::nullopt;
    WorldSettingsLine settings{core->seed, core->flat_center, core->flat_center_height,
                               core->flat_center_size};
    // Without a player the line is still written, with default values, because the reader goes by
    // line position.
    PlayerLine player;
    if (core->player) {
        player.position = core->player->transform().position();
        // The controller's target rotations are saved, the same two fields that ApplyWorld sets
        // again.
        if (auto* fp = core->player->GetComponent<FPController>()) {
            player.camera = fp->m_CameraTargetRot;
            player.character = fp->m_CharacterTargetRot;
        }
    }
    return FormatWorldFile(settings, player, *log);
}

std::string Saves::ObjectsText() const {
    std::vector<SavedObject> objects;
    // Takes the objects from the scene as they stand now, so one that has been moved is saved at
    // its present place. Rotations go out as Euler angles and are turned back into quaternions by
    // ApplyObjects.
    for (StandaloneObject* placed : FindObjectsOfType<StandaloneObject>()) {
        const Transform& t = placed->transform();
        objects.push_back({placed->block_index, t.position(), t.eulerAngles()});
    }
    return FormatObjectsFile(objects);
}

void Saves::LoadData() {
    const std::string& folder = Application::persistentDataPath();
    // Must come before the objects, as only its result tells which of the two objects files
    // matches the world.
    bool fromBackup = LoadWorld(folder);
    std::string objects = folder + kObjectsFile;
    // The objects saved with the world that was loaded, where they are still there.
    if (fromBackup && FileExists(objects + ".bak")) objects += ".bak";
    LoadObjects(objects);
}

bool Saves::LoadWorld(const std::string& folder) {
    const std::string file = folder + kWorldFile;
    bool found = false;
    FileLines main = ReadLines(file, found);
    // The settings line is not counted. The signed cast makes a missing file show as -1 instead of
    // a huge number.
    Debug::Log("Data read: " + std::to_string(static_cast<long long>(main.lines.size()) - 1));
    WorldRead read = ReadSavedWorld(main);
    // Replaces whatever the parser made of zero lines, so the log names the real cause.
    if (!found) {
        read.error_line = 0;
        read.error = "no such file";
    }
    bool fromBackup = false;
    if (!read.ok()) {
        Debug::Log("load error");
        // error_line counts from 0, the log from 1.
        Debug::Log(file + ":" + std::to_string(*read.error_line + 1) + ": " + read.error);
        if (GameCore* core = Core()) core->ShowMessage("load error");
        bool bakFound = false;
        FileLines bak = ReadLines(file + ".bak", bakFound);
        if (bakFound) {
            WorldRead older = ReadSavedWorld(bak);
            // A backup is taken only when it has no fault at all; otherwise what could be read of
            // the main file is kept.
            if (older.ok()) {
                read = std::move(older);
                fromBackup = true;
                Debug::Log("backup loaded: " + file + ".bak");
                if (GameCore* core = Core()) core->ShowMessageBelow(kBackupLoaded);
            }
        }
    }
    // Runs after a failed read too, so the settings and changes before the faulty line still reach
    // the world.
    ApplyWorld(read);
    return fromBackup;
}

void Saves::LoadObjects(const std::string& file) {
    bool found = false;
    FileLines f = ReadLines(file, found);
    Debug::Log("Objects read: " + std::to_string(f.lines.size()));
    ObjectsRead read = ReadObjectLines(f.lines);
    if (!found) {
        read.error_line = 0;
        read.error = "no such file";
    }
    // Objects read before a fault are placed first, and the error is reported afterwards.
    ApplyObjects(read);
    if (!read.ok()) {
        Debug::Log("objects load error");
        Debug::Log(file + ":" + std::to_string(*read.error_line + 1) + ": " + read.error);
        if (GameCore* core = Core()) core->ShowMessage("objects load error");
    }
}

// Takes lines that are already split, so neither the cut-off check nor the backup applies. False
// means a fault was found, not that nothing was applied.
bool Saves::ReadBlocksFromArray(const std::vector<std::string_view>& lines) {
    WorldRead read = ReadWorldLines(lines);
    ApplyWorld(read);
    if (!read.ok()) Debug::Log("line " + std::to_string(*read.error_line + 1) + ": " + read.error);
    return read.ok();
}

bool Saves::ReadNPCsFromArray(const std::vector<std::string_view>& lines) {
    ObjectsRead read = ReadObjectLines(lines);
    ApplyObjects(read);
    if (!read.ok()) Debug::Log("line " + std::to_string(*read.error_line + 1) + ": " + read.error);
    return read.ok();
}

void Saves::ApplyWorld(const WorldRead& read) {
    GameCore* core = Core();
    if (!core) return;
    // A value that was not read leaves the core's present one in place.
    if (read.seed) core->seed = *read.seed;
    if (read.flat_center) core->flat_center = *read.flat_center;
    if (read.flat_center_height) core->flat_center_height = *read.flat_center_height;
    if (read.flat_center_size) core->flat_center_size = *read.flat_center_size;
    if (read.player && core->player) {
        // Two units higher than saved, so the player never starts inside the ground.
        Vector3 p = read.player->position;
        core->player->transform().SetPosition({p.x, p.y + 2.0f, p.z});
        if (auto* fp = core->player->GetComponent<FPController>()) {
            fp->m_CameraTargetRot = read.player->camera;
            fp->m_CharacterTargetRot = read.player->character;
        }
    }
    // Changes are appended, so entries already in the log stay ahead of the loaded ones.
    if (ChangeLog* log = Log())
        for (const Change& c : read.changes) log->push_back(c);
}

void Saves::ApplyObjects(const ObjectsRead& read) {
    ObjectManager* objects = ObjectManager::instance;
    // With no manager and nothing to place there is nothing to report, so the log stays quiet.
    if (!objects) {
        if (!read.objects.empty()) Debug::Log("no object catalogue: objects not placed");
        return;
    }
    for (const SavedObject& o : read.objects) {
        // An unknown number costs only that one object; the rest are still placed.
        if (!objects->isStandalone(o.number)) {
            Debug::Log("no object numbered " + std::to_string(o.number));
            continue;
        }
        objects->Spawn(o.number, o.position, Quaternion::Euler(o.euler), false);
    }
}

}  // namespace by
