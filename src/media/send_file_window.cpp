/*
 * Connects the send-file window's buttons to the upload code and fills, shows and hides that
 * window. loadSendFile leaves the target in sendfiletype and the recipient in the window's own
 * field, and getfiletosend reads both from there when a pick starts.
 */
#include "media/received_files.h"
#include "media/upload.h"
#include "screens/recording_panel.h"
#include "screens/sendfile_panel.h"
#include "shell/app_state.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/screen_panel.h"
#include "ui/stage.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

// The recording banner sits above the chat's composer.
constexpr int kBannerX = 40;
constexpr int kBannerY = 540;

} // namespace

void setupFileScreens(AppState& s) {
    if (SendfilePanel* p = s.sendfileTab) {
        QObject::connect(p->getFile, &ui::Button::clicked, p, [&s] { getfiletosend(s); });
        QObject::connect(p->closeFile, &ui::Button::clicked, p, [&s] { CloseSendFile(s); });
        p->cancelFile->hide();
    }
    setupReceiveFileScreen(s);
    if (s.recordingTab && s.recordingTab->item())
        s.recordingTab->item()->setPos(kBannerX, kBannerY);
}

// The window has to exist by now, since p is used unchecked here, unlike in setupFileScreens.
void loadSendFile(AppState& s, const QString& label, const QString& kind) {
    SendfilePanel* p = s.sendfileTab;
    s.sendfiletype = kind;
    s.sendfileuser = label;
    s.maxsendfilesize = kind == QLatin1String("AVATAR") ? 250000 : 30000000;
    p->sendTo->setText(label);
    p->sendFileName->setText(QStringLiteral(""));
    p->sendfileProgress->setProgress(0, 100);
    p->cancelFile->hide();
    ui::show(p);
    ui::raise(p);
}

void CloseSendFile(AppState& s) {
    // Only the window goes. An upload under way runs on, because its handlers hold the job and not
    // the window.
    ui::hide(s.sendfileTab);
}

} // namespace ozlet
