/*
 * Each answer closes the popup; Rate and No first store "rated", while Later stores nothing.
 */
#include "shell/RateManager.h"

#include "platform/core/Object.h"
#include "shell/Links.h"

namespace by {

void RateManager::Rate() {
    Links::OpenStorePageAndRemember();
    Destroy(&gameObject());
}

void RateManager::Later() {
    Destroy(&gameObject());
}

void RateManager::No() {
    Links::RememberRated();
    Destroy(&gameObject());
}

}  // namespace by
