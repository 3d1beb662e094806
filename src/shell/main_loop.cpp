#include "shell/main_loop.h"

#include <QLabel>
#include <QWidget>
#include <cmath>

#include "calls/call_screens.h"
#include "contacts/avatars.h"
#include "contacts/presence.h"
#include "contacts/unread_heads.h"
#include "link/activity.h"
#include "link/notifications_list.h"
#include "link/peer_channel.h"
#include "link/url_table.h"
#include "media/attachments.h"
#include "media/location.h"
#include "media/voice_recorder.h"
#include "messaging/chat_send.h"
#include "messaging/recents.h"
#include "platform/invocations.h"
#include "screens/av_panel.h"
#include "screens/avmessage_panel.h"
#include "screens/login_panel.h"
#include "screens/recording_panel.h"
#include "screens/search_panel.h"
#include "screens/sh_splash_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/stage.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

constexpr int kSocketCloseDelayMs = 10000;
constexpr qint32 kPositionInterval = 1800;
constexpr qint32 kRestartInterval = 295;

const QString kUnknownNetwork = QStringLiteral("unknown");
const QString kBackgroundStart = QStringLiteral("ozlet://999");

// "Every N": a period of 0 or less (a server may hand one out) never falls due.
bool every(qint32 t, qint32 n) {
    return n > 0 && t % n == 0;
}

// Controls of screens whose owners lay them out later; found by name, skipped while absent.
void setChildText(QWidget* panel, const char* name, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(ui::controlNamed(panel, QString::fromLatin1(name))))
        label->setText(text);
}

QString fraction(qint64 a, qint64 b) {
    return QString::number(a) + QLatin1Char('/') + QString::number(b) + QLatin1String(" s");
}

// Whole seconds since `since`, fraction cut. A clock set back makes the interval start over
// from now rather than wait until the clock catches up.
qint32 secondsSince(AppState& s, QDateTime& since) {
    qint64 ms = since.msecsTo(s.now);
    if (ms < 0) {
        since = s.now;
        ms = 0;
    }
    s.secondstimer = toInt32(double(ms / 1000));
    return s.secondstimer;
}

// An interval below one second would run its job on every frame.
qint32 atLeastOneSecond(qint32 seconds) {
    return seconds < 1 ? 1 : seconds;
}

bool hasNetwork(AppState& s) {
    s.nettype = getconnectiontype(s);
    return s.nettype != kUnknownNetwork;
}

} // namespace

void frameTick(AppState& s) {
    if (!s.loggedin)
        return;
    s.now = s.platform.clock->now();

    if (secondsSince(s, s.lastFrameDateActivity) >= atLeastOneSecond(s.activityint)) {
        if (hasNetwork(s))
            getactivity(s);
        else
            s.netconnected = false;
        s.lastFrameDateActivity = s.now;
    }

    if (secondsSince(s, s.lastFrameDateKA) >= atLeastOneSecond(s.keepaliveint)) {
        if (hasNetwork(s))
            keepalive(s);
        s.lastFrameDateKA = s.now;
    }

    if (s.autolocationupdate && secondsSince(s, s.lastFrameDateLoc) >= kPositionInterval) {
        if (hasNetwork(s))
            updatemylocation(s);
        s.lastFrameDateLoc = s.now;
    }

    if (s.autorestart && secondsSince(s, s.lastFrameDateRestart) >= kRestartInterval) {
        scheduleRestart(s);
        s.lastFrameDateRestart = s.now;
    }
}

void blinker(AppState& s) {
    const qint32 t = ++s.blinkercounter;
    const bool in = s.loggedin;

    // The window keeps its portrait design on a desktop: there is no display to turn back.
    // An automatic restart is armed once the app has run a few seconds.
    if (t == 5 && s.autorestart)
        scheduleRestart(s);
    // The login notice to direct peers waits for the first contact list.
    if (in && s.sendloginupdate && !s.dpclistControl.isEmpty()) {
        s.sendloginupdate = false;
        sendloginupdatemsg(s);
    }
    // Presence poll.
    if (in && every(t, s.statusint))
        getcontactstatus(s);
    // URL-table refresh.
    if (in && every(t, s.urlint))
        geturls(s);
    // Avatars from the local cache, once, while online.
    if (in && t == 45 && !s.avatarsloaded && s.netconnected) {
        s.avatarloadingid = -1;
        loadavatarslocal(s);
    }
    const qint64 e = qint64(t) - s.messagestarttime;
    // A voice note being recorded, up to its limit.
    if (in && s.recaudio) {
        setChildText(s.recordingTab, "recTitle",
                     QLatin1String("recording ") + fraction(e, s.ramax));
        if (e >= s.ramax)
            recordaudiostop(s);
    }
    // An attachment playing.
    if (in && s.playingavmessage && s.AVPlayNS != nullptr) {
        const double p = avPlayTime(s);
        // Until its metadata comes the duration is unknown: shown as 0, and no stop.
        const qint32 duration = s.avmessageHasDuration ? s.messageduration : 0;
        setChildText(s.avmessageTab, "counter", fraction(std::llround(p), duration));
        if (s.avmessageHasDuration && p >= s.messageduration)
            stopavmessage(s);
    }
    // The video call's controls hide themselves a while after they were shown.
    if (in && ui::isShown(s.VCallBackGround) && t == s.videoControlsTimer)
        videoCallControlToggle(s);
    // The chats list, once after login.
    if (in && t == 7)
        getimfilelist(s);
    // The unread heads, while in front.
    if (in && every(t, 10) && s.active)
        refreshuhead(s);
    // The delayed-send queue is read once, then flushed every minute while online.
    if (in && t == 25)
        readdelaymsg(s);
    if (in && every(t, 60) && s.delaymsgcount > 0 && s.netconnected)
        delaysendim(s);
    // The notifications list, once after login.
    if (in && t == 5)
        readNotifications(s);
    // The splash, login and search texts blink while they wait, logged in or not.
    if (ui::isShown(s.SHSplash->lprogress) && !ui::isShown(s.LoginTab))
        ui::flip(s.SHSplash->lprogressTxt);
    if (ui::isShown(s.LoginTab) && !ui::isShown(s.LoginTab->ButLogin))
        ui::flip(s.LoginTab->loggingtext);
    if (s.searching)
        ui::flip(ui::controlNamed(s.searchTab, QStringLiteral("stitle")));
}

void startFrameScheduler(AppState& s) {
    if (s.frameuint != 0)
        return;
    s.frameuint = s.platform.timers->startRepeating(kFramePeriodMs, [&s] { frameTick(s); });
}

void startBlinker(AppState& s) {
    if (s.blinkeruint != 0)
        return;
    s.blinkeruint = s.platform.timers->startRepeating(s.blinkerint, [&s] { blinker(s); });
}

void handleDeactivate(AppState& s) {
    s.active = false;
    if (!datagramSocketBound(s))
        return;
    // A close still pending from an earlier deactivation is replaced, never left running.
    if (s.sockettimer != 0)
        s.platform.timers->stop(s.sockettimer);
    s.sockettimer = s.platform.timers->startOneShot(kSocketCloseDelayMs, [&s] {
        s.sockettimer = 0;
        deactivatesocketdelay(s);
    });
}

void handleActivate(AppState& s) {
    s.active = true;
    if (s.loggedin)
        refreshuhead(s);

    s.now = s.platform.clock->now();
    if (hasNetwork(s) && s.loggedin)
        getactivity(s);
    s.lastFrameDateActivity = s.now;

    if (!s.loggedin)
        return;
    if (!datagramSocketBound(s)) {
        reactivatesocket(s);
    } else if (s.sockettimer != 0) {
        s.platform.timers->stop(s.sockettimer);
        s.sockettimer = 0;
    }
}

void setInFront(AppState& s, bool inFront) {
    if (inFront && !s.active)
        handleActivate(s);
    else if (!inFront && s.active)
        handleDeactivate(s);
}

void installFrontHandlers(AppState& s) {
    if (s.stage == nullptr)
        return;
    QObject::connect(s.stage, &ui::Stage::frontChanged, s.stage,
                     [&s](bool inFront) { setInFront(s, inFront); });
}

void onInvoking(AppState& s, const QStringList& arguments) {
    removenotifications(s);
    if (!arguments.isEmpty() && arguments.first() == kBackgroundStart) {
        s.firstrun = false;
        deviceCommand(s, DeviceCommand::SendToBack);
    }
}

void installInvocationHandler(AppState& s) {
    if (s.platform.invocations)
        s.platform.invocations->setHandler(
            [&s](const QStringList& arguments) { onInvoking(s, arguments); });
}

void scheduleRestart(AppState& s) {
    deviceCommand(s, DeviceCommand::ScheduleRestart);
}

void removeRestart(AppState& s) {
    deviceCommand(s, DeviceCommand::RemoveRestart);
}

void exitapp(AppState& s) {
    cancelAllNotifications(s);
    if (s.platform.process)
        s.platform.process->quit(0);
}

} // namespace ozlet
