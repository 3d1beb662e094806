/*
 * Registers the account artwork with Qt's resource system, once however often it is called.
 */
#include "screens/account_art.h"

#include <QtGlobal>

// Q_INIT_RESOURCE cannot be used inside a namespace, so this wrapper stands at global scope.
static void initAccountResources() {
    Q_INIT_RESOURCE(account);
}

namespace ozlet {

void initAccountArt() {
    static const bool done = [] {
        initAccountResources();
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace ozlet
