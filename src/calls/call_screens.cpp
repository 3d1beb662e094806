/*
 * Connects the buttons of the voice and video call screens to the call and keeps their pictures in
 * step with its state. setupjovjov and setupCallScreens prepare looks and connections; startjjcall
 * and startvcall then reset a screen and hand over to initvideocall. The toggles change mute or
 * exclusivemic in AppState first and derive pictures, microphone and messages from the new value.
 * The voice and conference panels share these flags, so both are updated together.
 */
#include "calls/call_screens.h"

#include <QObject>

#include "calls/call_devices.h"
#include "calls/call_flow.h"
#include "calls/conference.h"
#include "contacts/contact_store.h"
#include "rtmp/media_connection.h"
#include "rtmp/media_stream.h"
#include "screens/jj_panel.h"
#include "screens/jjcon_panel.h"
#include "shell/app_state.h"
#include "shell/camera_choice.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "shell/toast.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/text_format.h"
#include "ui/theme.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

const QString kMicRed = QStringLiteral(":/ozlet/calls/mic_red.svg");
const QString kMicGreen = QStringLiteral(":/ozlet/calls/mic_green.svg");
constexpr qint32 kLandscapeToastTop = 279;
constexpr qint32 kControlsShownTicks = 6;

// The connection ends when context is destroyed. The handlers hold a reference to AppState, which
// therefore has to outlive that context.
void onRelease(ui::Button* button, QObject* context, std::function<void()> run) {
    if (button != nullptr)
        QObject::connect(button, &ui::Button::released, context, std::move(run));
}

// The voice screen's pair and, once the conference screen has them, its pair.
QList<QWidget*> voiceToggles(AppState& s, const char* name) {
    // Holds up to two controls; a panel that is missing or has no control of that name is left
    // out, so callers need no null test.
    QList<QWidget*> out;
    for (QWidget* panel : {static_cast<QWidget*>(s.jjTab), static_cast<QWidget*>(s.jjconTab)}) {
        if (panel != nullptr)
            if (QWidget* w = ui::controlNamed(panel, QString::fromLatin1(name)))
                out << w;
    }
    return out;
}

void setPrivateMicPictures(AppState& s, const QString& picture) {
    for (QWidget* w : voiceToggles(s, "SecMicjj"))
        if (auto* b = qobject_cast<ui::Button*>(w))
            b->setSkins(picture);
}

// Mute releases the microphone, so nothing goes on the published stream; unmute takes it
// again and its sound goes there at once.
void applyMute(AppState& s) {
    // The mute flag must already hold its new value here. callcount reads it too and doesn't take
    // a muted call's missing microphone for refused access.
    if (s.mute)
        releasemic(s);
    else
        getmic(s);
}

} // namespace

// Sets the look of the voice screen for a fresh, unmuted call: micOn shown, micOff hidden. Without
// the voice panel nothing is done, not even for the end buttons of the other two screens.
void setupjovjov(AppState& s) {
    if (s.jjTab == nullptr)
        return;
    JjPanel* jj = s.jjTab;
    ui::Button* confEnd = s.jjconTab != nullptr ? s.jjconTab->Endjjcall : nullptr;
    for (ui::Button* end : {jj->Endjjcall, s.Endvcall, confEnd}) {
        if (end == nullptr)
            continue;
        end->setSkins(QStringLiteral(":/ozlet/calls/end_skin.svg"),
                      QStringLiteral(":/ozlet/calls/end_skin.svg"),
                      QStringLiteral(":/ozlet/calls/end_skin_down.svg"));
    }
    jj->Startjjcall->setSkins(QStringLiteral(":/ozlet/calls/pickup.svg"));
    jj->micOn->setSkins(QStringLiteral(":/ozlet/calls/mic_on.svg"));
    jj->micOff->setSkins(QStringLiteral(":/ozlet/calls/mic_off.svg"));
    jj->SecMicjj->setSkins(kMicRed);
    jj->secureIcon->setSource(QStringLiteral(":/ozlet/calls/lock.svg"));
    jj->avatar->setCircular(true);
    const QColor navy = ui::TitleNavy;
    jj->JJcallwith->setFormat(ui::arialFormat(30, true, navy, Qt::AlignHCenter));
    jj->JJTitleTxt->setFormat(ui::arialFormat(18, false, navy, Qt::AlignHCenter));
    jj->ccounter->setFormat(ui::arialFormat(26, true, navy, Qt::AlignHCenter));
    jj->ccounterText->setFormat(ui::arialFormat(18, false, ui::InfoGrey, Qt::AlignHCenter));
    jj->JJsecure->setFormat(ui::arialFormat(16, false, ui::ActionGreen));
    jj->JJuser->setFormat(ui::arialFormat(16, false, ui::InfoGrey));
    jj->JJwuser->setFormat(ui::arialFormat(16, false, ui::InfoGrey, Qt::AlignRight));
    jj->avatar->setSmoothing(true);
    for (QWidget* w : {static_cast<QWidget*>(jj->micInput), static_cast<QWidget*>(jj->JJinput),
                       static_cast<QWidget*>(jj->uavatar), static_cast<QWidget*>(jj->micOff)})
        ui::hide(w);
    for (QWidget* w : {static_cast<QWidget*>(jj->JJcallwith), static_cast<QWidget*>(jj->avatar),
                       static_cast<QWidget*>(jj->JJuser), static_cast<QWidget*>(jj->JJwuser),
                       static_cast<QWidget*>(jj->JJTitleTxt), static_cast<QWidget*>(jj->ccounter),
                       static_cast<QWidget*>(jj->ccounterText), static_cast<QWidget*>(jj->micOn),
                       static_cast<QWidget*>(jj->SecMicjj), static_cast<QWidget*>(jj->Startjjcall),
                       static_cast<QWidget*>(jj->Endjjcall)})
        ui::show(w);
}

// To be run once. Each run would add another connection to the same button, and two mutetoggle
// calls on one release would cancel each other out.
void setupCallScreens(AppState& s) {
    if (s.jjTab != nullptr) {
        JjPanel* jj = s.jjTab;
        onRelease(jj->Endjjcall, jj, [&s] { endvideocall(s); });
        // The name is read when the button is released, so it is the one on screen then, not the
        // one at set-up.
        onRelease(jj->Startjjcall, jj, [&s] { startjjcall(s, s.jjTab->JJcallwith->text()); });
        onRelease(jj->SecMicjj, jj, [&s] { securemictoggle(s); });
        onRelease(jj->micOn, jj, [&s] { mutetoggle(s); });
        onRelease(jj->micOff, jj, [&s] { mutetoggle(s); });
        QObject::connect(jj->avatar, &ui::ImageView::loaded, jj,
                         [jj] { jj->avatar->setSmoothing(true); });
    }
    // The video controls belong to no panel, so the stage serves as their context. Without a stage
    // they and the conference controls stay unconnected.
    QObject* context = s.stage;
    if (context == nullptr)
        return;
    onRelease(s.Endvcall, context, [&s] { endvideocall(s); });
    onRelease(s.Startvcall, context, [&s] { startvcall(s, s.wuser); });
    onRelease(s.micOn, context, [&s] { mutetogglevcall(s); });
    onRelease(s.micOff, context, [&s] { mutetogglevcall(s); });
    onRelease(s.Switchcam, context, [&s] { switchCamera(s); });
    if (s.VCallBackGround != nullptr)
        QObject::connect(s.VCallBackGround, &ui::ImageView::released, context,
                         [&s] { videoCallControlToggle(s, true); });
    setupConferenceControls(s);
}

// The name only has to be non-empty; the call goes to s.wuser. While a voice or video call is up
// the request is ignored, so a second press can't start another one.
void startjjcall(AppState& s, const QString& user) {
    if (user.isEmpty() || s.injjcall || s.invcall)
        return;
    if (s.jjTab != nullptr) {
        s.jjTab->ccounter->setText(fixedtext::callConnecting);
        s.jjTab->ccounterText->setText(QString());
    }
    // endvideocall clears exclusivemic but leaves the pictures as they were, so the red one is put
    // back here together with the flag.
    setPrivateMicPictures(s, kMicRed);
    s.exclusivemic = false;
    initvideocall(s, getuserid(s, s.wuser), QStringLiteral("jjcall"));
}

void startvcall(AppState& s, const QString& user) {
    if (user.isEmpty() || s.injjcall || s.invcall)
        return;
    if (s.VCallTitleTxt2 != nullptr)
        s.VCallTitleTxt2->setText(QString());
    s.exclusivecam = false;
    ui::hide(s.SecMicvc);
    // initvideocall also clears mute, but resets only the pairs on the voice and conference
    // panels. The video screen's pair is put right here.
    s.mute = false;
    ui::show(s.micOn);
    ui::hide(s.micOff);
    // A call ended before it connects records no time of an earlier call.
    if (s.VCallccounter != nullptr)
        s.VCallccounter->setText(QString());
    initvideocall(s, getuserid(s, s.wuser), QStringLiteral("vcall"));
}

// Nothing moves here: the line pictures are hidden whatever own and peer say, and the two names
// are filled in.
void jovjovcallanimation(AppState& s, bool own, bool peer) {
    Q_UNUSED(own);
    Q_UNUSED(peer);
    JjPanel* jj = s.jjTab;
    if (jj == nullptr)
        return;
    for (QWidget* w :
         {static_cast<QWidget*>(jj->secureLine), static_cast<QWidget*>(jj->notsecureLine),
          static_cast<QWidget*>(jj->secureHalfLine), static_cast<QWidget*>(jj->notsecureHalfLine),
          static_cast<QWidget*>(jj->secureIconLine)})
        ui::hide(w);
    if (QGraphicsItem* item = ui::itemOf(jj->secureIconLine)) {
        item->setPos(60, 356);
        item->setTransform(QTransform());
    }
    jj->JJuser->setText(s.user);
    jj->JJwuser->setText(s.wuser);
}

// Turns the flag over first, since the button pictures, applyMute and the toast all read the new
// value.
void mutetoggle(AppState& s) {
    s.mute = !s.mute;
    for (QWidget* w : voiceToggles(s, "micOff"))
        ui::setShown(w, s.mute);
    for (QWidget* w : voiceToggles(s, "micOn"))
        ui::setShown(w, !s.mute);
    applyMute(s);
    displaytoast(s, s.mute ? fixedtext::micIsOff : fixedtext::micIsOn, QStringLiteral("S"));
}

// Same order as mutetoggle, for the video screen's own pair. In the sideways layout the toast gets
// a top of 279 and the "L" form, so that it fits the turned controls.
void mutetogglevcall(AppState& s) {
    s.mute = !s.mute;
    ui::setShown(s.micOff, s.mute);
    ui::setShown(s.micOn, !s.mute);
    applyMute(s);
    const QString text = s.mute ? fixedtext::micIsOff : fixedtext::micIsOn;
    if (s.vcallnewlayout)
        displaytoast(s, text, QStringLiteral("S"));
    else
        displaytoast(s, text, QStringLiteral("S"), kLandscapeToastTop, QStringLiteral("L"));
}

// Sets just the wish, the pictures and the message. In a voice call callcount makes the claim at
// its next multiple of 15 seconds, so it can come up to 15 seconds later.
void securemictoggle(AppState& s) {
    s.exclusivemic = !s.exclusivemic;
    setPrivateMicPictures(s, s.exclusivemic ? kMicGreen : kMicRed);
    showmsg(s, s.exclusivemic ? fixedtext::privateMicOn : fixedtext::privateMicOff);
}

// With tap false the controls are hidden at once; with tap true they change between shown and
// hidden.
void videoCallControlToggle(AppState& s, bool tap) {
    const QList<QWidget*> controls{s.Endvcall, s.micOn, s.micOff, s.Switchcam};
    if (!tap) {
        for (QWidget* w : controls)
            ui::hide(w);
        s.videoControlsTimer = 0;
        return;
    }
    // Holds a value of blinkercounter, not a duration: at a count of 100 it becomes 106.
    s.videoControlsTimer = s.blinkercounter + kControlsShownTicks;
    // Endvcall stands for the whole group, because of the four it is the one shown without a
    // further condition.
    if (ui::isShown(s.Endvcall)) {
        for (QWidget* w : controls)
            ui::hide(w);
    } else {
        ui::show(s.Endvcall);
        // The camera switch appears only where it is offered, and of the two microphone buttons
        // only the one that matches mute. Showing the whole list would put both on the same spot.
        ui::setShown(s.Switchcam, cameraSwitchOffered(s));
        ui::setShown(s.micOff, s.mute);
        ui::setShown(s.micOn, !s.mute);
    }
}

} // namespace ozlet
