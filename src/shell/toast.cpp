/*
 * Shows one text banner and runs its life on two one-shot timers. displaytoast resets the banner,
 * fades it in and starts the first timer; that timer calls removetoast, which fades out and starts
 * the second, and this one ends in invisibletoast. Both handles live in AppState, where 0 means
 * that no timer is pending.
 */
#include "shell/toast.h"

#include "screens/toast_panel.h"
#include "shell/app_state.h"
#include "ui/animator.h"
#include "ui/stage.h"

namespace ozlet {

int toastDuration(const QString& length) {
    if (length == QLatin1String("VS"))
        return 1000;
    if (length == QLatin1String("M"))
        return 6000;
    if (length == QLatin1String("L"))
        return 9000;
    if (length == QLatin1String("XL"))
        return 15000;
    return 3000;
}

namespace {

constexpr int ToastFadeMs = 2000;

void stopTimer(AppState& s, quint32& handle) {
    if (handle != 0)
        s.platform.timers->stop(handle);
    handle = 0;
}

void fadeToast(AppState& s, double to) {
    s.animator->animate(s.toastTab, ui::Prop::Alpha, to, ToastFadeMs);
}

} // namespace

void displaytoast(AppState& s, const QString& text, const QString& length, qint32 top,
                  const QString& mode) {
    if (text.isEmpty())
        return;
    ui::StageItem* item = s.toastTab->item();
    // One banner: the toast it replaces must not fade or hide this one.
    stopTimer(s, s.toastfadetimer);
    stopTimer(s, s.toasthidetimer);
    AppState* st = &s;
    s.toastfadetimer = s.platform.timers->startOneShot(toastDuration(length), [st] {
        // The timer has fired, so its handle is cleared before removetoast could try to stop it.
        st->toastfadetimer = 0;
        removetoast(*st);
    });

    // A fade still running would go on changing the alpha after the write of 0.
    s.animator->stop(s.toastTab, ui::Prop::Alpha);
    ui::Animator::write(s.toastTab, ui::Prop::Alpha, 0);
    // Any other mode leaves rotation and position as they were.
    if (mode == QLatin1String("P")) {
        item->setRotation(0);
        item->setPos(ToastPanel::PortraitX, top);
    } else if (mode == QLatin1String("L")) {
        item->setRotation(90);
        item->setPos(ToastPanel::LandscapeX, 279);
    }
    s.toastTab->show();
    item->raiseToTop();
    s.toastTab->toastTitle->setText(text);
    fadeToast(s, 0.95);
}

void removetoast(AppState& s) {
    stopTimer(s, s.toastfadetimer);
    stopTimer(s, s.toasthidetimer);
    fadeToast(s, 0);
    AppState* st = &s;
    // Waits as long as the fade lasts, so the banner is hidden only once it has faded.
    s.toasthidetimer = s.platform.timers->startOneShot(ToastFadeMs, [st] {
        st->toasthidetimer = 0;
        invisibletoast(*st);
    });
}

void invisibletoast(AppState& s) {
    stopTimer(s, s.toasthidetimer);
    s.toastTab->hide();
}

} // namespace ozlet
