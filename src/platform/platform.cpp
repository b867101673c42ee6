/*
 * Redirects Qt's dialog state once the member ports are installed.
 */
#include "platform/platform.h"

namespace plat {

QtPlatform::QtPlatform() { KeepQtStateWithSettings(); }

}  // namespace plat
