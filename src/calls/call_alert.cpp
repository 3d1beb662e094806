/*
 * Shows the incoming-call alert and turns its buttons into an answer or a decline. Opening it
 * reads the waiting event from AppState: the caller's id leads to the picture and to calluser,
 * while the prompt gives the visible text and arms the actions that the two buttons later run. The
 * icons of the call's kind then shake on a repeating timer. A shake keeps its timer and resting
 * place as properties on the picture itself, so that the next shake of that picture can end it
 * first.
 */
#include "calls/call_alert.h"

#include <QEasingCurve>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUrl>

#include "contacts/avatars.h"
#include "contacts/contact_store.h"
#include "screens/call_message_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/text_table.h"
#include "shell/utils.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/text_format.h"
#include "ui/theme.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

// Fifty steps of 100 ms make a shake of about five seconds.
constexpr int kShakeCount = 50;
constexpr int kShakeStepMs = 100;
// Where a shaken picture rests and the timer of the shake under way.
const char* const kShakeHome = "ozletShakeHome";
const char* const kShakeTimer = "ozletShakeTimer";

// The prompt's visible text, when it carries its markup after the first "::" past the start.
bool promptText(const QString& prompt, QString* text) {
    // Without a separator sep is -1, and with one at the very start it is 0; both fail and leave
    // *text untouched. "Ann calls::x" has it at 9 and yields "Ann calls".
    const qsizetype sep = prompt.indexOf(QLatin1String("::"));
    if (sep <= 0)
        return false;
    *text = prompt.left(sep);
    return true;
}

// Tries the sources from the cheapest up: the built-in placeholder, then the avatar cache, then
// the network. When none applies the holder stays empty.
void loadCallerPicture(AppState& s, ui::ImageView* holder, const QString& url) {
    // The earlier load and picture go first, so the early returns below cannot leave the previous
    // caller's face in place.
    holder->cancel();
    holder->clear();
    if (url.contains(QLatin1String("no-avatar"))) {
        holder->setSource(noavatarSkin());
        return;
    }
    // A contact without a picture names no file: there is nothing to fetch.
    if (getfilenameonly(url).isEmpty())
        return;
    const QString path = avatarCachePath(url);
    FileStore* files = s.platform.files;
    if (!path.isNull() && files->exists(FileStore::Root::AppStorage, path)) {
        holder->loadBytes(files->read(FileStore::Root::AppStorage, path));
        return;
    }
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    // Only http and https addresses are fetched; one with another scheme, such as file:, leaves
    // the holder empty.
    if (address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        holder->load(*s.platform.network, address);
}

} // namespace

void setupCallMessage(AppState& s) {
    CallMessagePanel* p = s.callMessageTab;
    if (p == nullptr)
        return;
    p->setBackground(Qt::white);
    p->avatar->setCircular(true);
    p->avatar->setFit(ui::ImageView::Fit::Cover);
    p->msg->setFormat(ui::arialFormat(24, true, ui::TitleNavy, Qt::AlignCenter));
    p->msg->setWordWrap(true);
    for (ui::ImageView* v : {p->voicecall1, p->voicecall2})
        v->setSource(QStringLiteral(":/ozlet/calls/voicecall.svg"));
    for (ui::ImageView* v : {p->videocall1, p->videocall2})
        v->setSource(QStringLiteral(":/ozlet/calls/videocall.svg"));
    p->answer->setSkins(QStringLiteral(":/ozlet/calls/answer_skin.svg"));
    p->answer->setFormat(ui::arialFormat(22, true, Qt::white, Qt::AlignCenter));
    p->answer->setCaption(fixedtext::alertAnswer);
    p->cancel->setSkins(QStringLiteral(":/ozlet/calls/white_skin.svg"));
    p->cancel->setFormat(ui::arialFormat(22, true, ui::TitleNavy, Qt::AlignCenter));
    p->cancel->setCaption(fixedtext::alertDecline);
    // The panel is the context of these connections, so they end with it, while s is held by
    // reference and must outlive it. Running the setup twice would connect twice and handle each
    // release twice.
    QObject::connect(p->answer, &ui::Button::released, p, [&s] { mouseUpHandlerAnswerCall(s); });
    QObject::connect(p->cancel, &ui::Button::released, p, [&s] { mouseUpHandlerCancelCall(s); });
    QObject::connect(p->avatar, &ui::ImageView::loaded, p, [&s] { cmaloaded(s); });
}

void opencallmessagetab(AppState& s, const QString& kind) {
    CallMessagePanel* p = s.callMessageTab;
    if (p == nullptr)
        return;
    // Anything but "vcall" and "vconf" is shown as a voice call.
    const bool video = kind == QLatin1String("vcall") || kind == QLatin1String("vconf");
    for (ui::ImageView* v : {p->voicecall1, p->voicecall2})
        ui::setShown(v, !video);
    for (ui::ImageView* v : {p->videocall1, p->videocall2})
        ui::setShown(v, video);
    if (video) {
        shakeTween(s, p->videocall1, kShakeCount);
        shakeTween(s, p->videocall2, kShakeCount);
    } else {
        shakeTween(s, p->voicecall1, kShakeCount);
        shakeTween(s, p->voicecall2, kShakeCount);
    }

    // Emptied first, so an event without an id does not keep the name of the caller before it.
    s.calluser = QStringLiteral("");
    if (!s.butactid.isEmpty()) {
        loadCallerPicture(s, p->avatar, getuserpic(s, s.butactid, QStringLiteral("A")));
        s.calluser = s.butactid;
    }

    // A prompt without its markup leaves the earlier answer and decline in place.
    QString text;
    if (promptText(s.butactmsg, &text)) {
        p->msg->setText(text);
        // The prompt is the server's: its accept action may name only the outside actions.
        armCallMsg(s, s.butactmsg, MsgOrigin::Outside);
    }
    ui::show(p);
    ui::raise(p);
}

void mouseUpHandlerAnswerCall(AppState& s) {
    answerCallMsg(s);
}

void mouseUpHandlerCancelCall(AppState& s) {
    declineCallMsg(s);
}

void cmaloaded(AppState& s) {
    if (s.callMessageTab != nullptr)
        s.callMessageTab->avatar->setSmoothing(true);
}

// A repeating timer drives the shake. With count 50, ticks 1 to 50 each put the picture back home
// and let it glide out by dx and dy; tick 51, at 5.1 s, stops the timer and lets it glide home.
void shakeTween(AppState& s, QWidget* picture, int count) {
    if (picture == nullptr || s.animator == nullptr || count < 1)
        return;
    Timers* timers = s.platform.timers;
    ui::Animator* animator = s.animator;
    // A shake still under way ends where it began, so the picture never drifts.
    const QVariant running = picture->property(kShakeTimer);
    // This has to come before home is read below. A picture resting at 100 but caught at 103 would
    // otherwise take 103 as its new home.
    if (running.isValid()) {
        timers->stop(running.toUInt());
        animator->stopAll(picture);
        picture->move(picture->property(kShakeHome).toPoint());
    }
    const QPoint home = picture->pos();
    // The upper bound is exclusive, so the offsets run from 1 to 6.
    const int dx = s.shakeRandom.bounded(1, 7);
    const int dy = s.shakeRandom.bounded(1, 7);
    picture->setProperty(kShakeHome, home);

    // The picture may be destroyed while the timer runs; the next tick then sees a null pointer
    // and stops the timer.
    QPointer<QWidget> target(picture);
    auto step = std::make_shared<int>(0);
    // The timer's id is known only after the callback has been built, so the callback shares a
    // cell that is filled in afterwards. The step count is shared because the callback's own
    // copies are constant.
    auto handle = std::make_shared<quint32>(0);
    *handle = timers->startRepeating(kShakeStepMs, [=] {
        if (!target) {
            timers->stop(*handle);
            return;
        }
        ++*step;
        ui::AnimOptions linear;
        linear.easing = QEasingCurve(QEasingCurve::Linear);
        if (*step <= count) {
            // Without the jump home, every step after the first would start where it ends and the
            // picture would stand still.
            target->move(home);
            animator->animate(target, ui::Prop::X, home.x() + dx, kShakeStepMs, linear);
            animator->animate(target, ui::Prop::Y, home.y() + dy, kShakeStepMs, linear);
            return;
        }
        timers->stop(*handle);
        // An invalid value removes the property, so a later shake does not try to stop a timer
        // that has already ended.
        target->setProperty(kShakeTimer, QVariant());
        animator->animate(target, ui::Prop::X, home.x(), kShakeStepMs, linear);
        animator->animate(target, ui::Prop::Y, home.y(), kShakeStepMs, linear);
    });
    picture->setProperty(kShakeTimer, *handle);
}

} // namespace ozlet
