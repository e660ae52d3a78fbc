/*
 * Turns SDL's list of preferred locales, which ends at an entry without a language, into strings,
 * adding the country only where one is given.
 */
#include "platform/window/SystemLocales.h"

#include <SDL.h>

namespace by {

std::vector<std::string> SystemLocales() {
    std::vector<std::string> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string locale = l->language;
        if (l->country) locale += std::string("_") + l->country;
        out.push_back(locale);
    }
    SDL_free(list);
    return out;
}

}  // namespace by
