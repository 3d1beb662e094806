/*
 * Builds resource paths for the contact actions artwork and registers that artwork once.
 */
#include "screens/contact_actions_art.h"

#include <QtGlobal>

static void initContactActionsResources() {
    Q_INIT_RESOURCE(contact_actions);
}

namespace ozlet {

// The name must include its extension: "chat.svg" gives ":/ozlet/contact_actions/chat.svg".
QString contactActionsArt(const char* file) {
    return QStringLiteral(":/ozlet/contact_actions/") + QLatin1String(file);
}

void initContactActionsArt() {
    static const bool done = [] {
        initContactActionsResources();
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace ozlet
