/*
 * Runs the chat screen: the composer that grows with its text, the private keyboard, and touches
 * on the bubble pane. setupImScreen connects the controls to the handlers below and has to run
 * before they matter. A text change reaches changeListener, which picks the buttons and hands the
 * text height to layoutComposer, while sending is left to sendim. Touches arrive as begin, move
 * and end, and share the hold timer, the speed and the finger position through AppState, so a
 * begin must come first. A finger held still long enough ends in displayimmenu instead of a tap.
 */
#include "messaging/chat_screen.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

#include "contacts/contact_actions.h"
#include "contacts/contact_store.h"
#include "media/fullscreen_viewer.h"
#include "media/voice_recorder.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_popups.h"
#include "messaging/chat_send.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "screens/group_chat_panel.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/im_select_panel.h"
#include "screens/media_popup_panel.h"
#include "screens/sharing_select_panel.h"
#include "screens/smiley_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/router.h"
#include "shell/text_table.h"
#include "ui/animator.h"
#include "ui/stage.h"
#include "ui/visibility.h"
#include "widgets/virtual_keyboard.h"

// Q_INIT_RESOURCE cannot be expanded inside a namespace, so this wrapper stays at file scope and
// chatSkin calls it from within.
static void initChatScreenResources() {
    Q_INIT_RESOURCE(chat);
}

namespace ozlet {

namespace {

constexpr int kLongHoldMs = 750;
// The lower edge of the composer bar, which stays fixed while the bar grows upward: in the start
// layout 504 + 80.
constexpr int kBarFoot = 584;
// The height the bubble pane and the bar share: 607 + 80 in the start layout. What the bar gains,
// the pane loses.
constexpr int kPaneRoom = 687;

QString chatSkin(const char* name) {
    initChatScreenResources();
    return QStringLiteral(":/ozlet/chat/") + QLatin1String(name) + QStringLiteral(".svg");
}

// The send and voice buttons by the composer's text.
void showSendOrVoice(AppState& s) {
    // A single space counts as typed text, which VKEmotePressed makes use of.
    const bool typed = !s.IMTab->IMmsg->text().isEmpty();
    ui::setShown(s.IMTab->IMsend, typed);
    ui::setShown(s.IMTab->AUDIOsend, !typed);
}

// An id of 0 means that no hold is running. onTouchEndIML reads it to tell a tap from a finished
// hold, so stopping and zeroing belong together.
void stopLongHold(AppState& s) {
    if (s.longholdtimer != 0) {
        s.platform.timers->stop(s.longholdtimer);
        s.longholdtimer = 0;
    }
}

// The composer fields of the group screens, while their owners have not laid them out: null.
QWidget* groupField(QWidget* panel) {
    return ui::controlNamed(panel, QStringLiteral("msg"));
}

// Release inside sends, a slide off the button cancels; a desktop reports both as mouse
// events on the button.
class VoiceButtonWatch : public QObject {
public:
    VoiceButtonWatch(AppState& s, QObject* parent) : QObject(parent), m_s(s) {}

protected:
    // Watches without consuming: the result is false on every path, so the button still gets its
    // own events and its pressed signal starts the recording.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_down = true;
            m_left = false;
            break;
        case QEvent::MouseMove:
            // The cancel fires once per press. m_left stays set when the pointer comes back over
            // the button, so the release after such a detour does not send.
            if (m_down && !m_left &&
                !w->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                m_left = true;
                mouseOUTHandlerAMessageCS(m_s);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_down && !m_left)
                mouseUPHandlerAMessageCS(m_s);
            m_down = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    AppState& m_s;
    // Set between a press and its release; moves and releases outside that span are ignored.
    bool m_down = false;
    bool m_left = false;
};

} // namespace

void setupImScreen(AppState& s) {
    IMPanel* p = s.IMTab;
    if (p == nullptr)
        return;
    // The resting place of the screen, taken before anything moves it. msgFocusIn and imkbD
    // compute from this value, so a later reading could store a shifted one.
    s.IMTabypos = p->item() != nullptr ? int(p->item()->y()) : 0;
    // Opaque: bubbles scrolled under the title must not show through the peer's name.
    p->titleBlock->setLook(Qt::white);
    p->IMTitleTxt->setFormat(ui::arialFormat(20, true, QColor(0x2E, 0x9E, 0x44)));
    p->IMunread->setFormat(ui::arialFormat(18, false, QColor(0x66, 0x66, 0x66), Qt::AlignRight));
    p->IMwusr->setFormat(ui::arialFormat(24, true, QColor(0x0B, 0x32, 0x51)));
    p->IMwusr->setElided(true);
    p->IMdate->setFormat(ui::arialFormat(16, false, QColor(0x66, 0x66, 0x66)));
    p->secureIcon->setSource(chatSkin("lock"));
    p->mbar->setLook(QColor(0xE4, 0xEA, 0xF0));
    p->mbg->setLook(Qt::white, QColor(0xB8, 0xC6, 0xD4), 18);
    p->picture->setSkins(chatSkin("picture"));
    p->smiley->setSkins(chatSkin("smiley"));
    p->IMmsg->setFormat(ui::arialFormat(24));
    resetIMmsgheight(s);

    QObject::connect(p->IMsend, &ui::Button::pressed, p, [&s] { mouseDownHandlerIMSend(s); });
    // Only code 13, the Enter key, is acted on; any other key returns false. Dropping the focus
    // after the send leads through focusedOut to msgFocusOut, which sets the buttons again.
    p->IMmsg->setKeyHandler([&s](int code, QKeyEvent*) {
        if (code != 13)
            return false;
        sendim(s);
        s.IMTab->IMmsg->clearFocus();
        return true;
    });
    QObject::connect(p->IMmsg, &QPlainTextEdit::textChanged, p, [&s] { changeListener(s); });
    QObject::connect(p->IMmsg, &ui::TextBox::focusedIn, p, [&s] { msgFocusIn(s); });
    QObject::connect(p->IMmsg, &ui::TextBox::focusedOut, p, [&s] { msgFocusOut(s); });
    QObject::connect(p->IMmsg, &ui::TextBox::released, p, [&s] { toggleVKKeyboard(s); });
    QObject::connect(p->mbar, &ChatGround::released, p, [&s] { s.IMTab->IMmsg->clearFocus(); });
    QObject::connect(p->IMback, &ui::Button::released, p,
                     [&s] { navigateto(s, QStringLiteral("home")); });
    QObject::connect(p->IMsendfile, &ui::Button::released, p, [&s] { opensharingselect(s); });
    QObject::connect(p->picture, &ui::Button::released, p, [&s] { openmediapopup(s); });
    QObject::connect(p->smiley, &ui::Button::pressed, p, [&s] { opensmileyselect(s); });
    QObject::connect(p->AUDIOsend, &ui::Button::pressed, p, [&s] { mouseDOWNHandlerIMAS(s); });
    // The button's pressed signal covers only the start of a recording; this filter adds its two
    // endings. It is a child of the button and is deleted with it.
    p->AUDIOsend->installEventFilter(new VoiceButtonWatch(s, p->AUDIOsend));

    ui::TouchPane::Handlers touch;
    touch.press = [&s](QPointF at) { onTouchBeginIML(s, at); };
    touch.move = [&s](QPointF at) { onTouchMoveIML(s, at); };
    touch.release = [&s](QPointF at) { onTouchEndIML(s, at); };
    touch.doubleTap = [&s](QPointF at) {
        const QPointF inColumn = s.IMTab->imOutput->toColumn(at);
        // Bubble geometry is in column coordinates, hence the conversion first. The first visible
        // bubble under the point ends the search, even when it is neither a picture nor a video.
        // Entries can be null because the list holds QPointers.
        for (ChatBubble* b : s.imBox) {
            if (b == nullptr || b->isHidden() || !b->geometry().contains(inColumn.toPoint()))
                continue;
            if (b->kind == QLatin1String("PIC"))
                fullscreenpic(s, b->url);
            else if (b->kind == QLatin1String("VID"))
                fullscreenvideo(s, b->slot);
            return;
        }
    };
    p->imOutput->setHandlers(touch);
}

// The field's foot stays put while its top moves up by the extra text height. For t = 100 the
// field is 110 high at y 475, the bar starts at 464 and is 120 high, and the pane keeps 687 - 120
// = 567. From t = 400 on the field stays at 410 high and y 175, which leaves the pane 267.
void layoutComposer(AppState& s, int t) {
    IMPanel* p = s.IMTab;
    if (p == nullptr)
        return;
    if (t <= 60) {
        resetIMmsgheight(s);
        return;
    }
    const int fieldH = t <= 400 ? t + 10 : 410;
    const int fieldY = t <= 400 ? 515 - (t - 60) : 175;
    IMPanel::setFrameGeometry(p->IMmsg, p->IMmsg->x(), fieldY, p->IMmsg->width(), fieldH);
    IMPanel::setFrameGeometry(p->mbg, p->mbg->x(), fieldY - 4, p->mbg->width(), fieldH + 2);
    const int barY = fieldY - 11;
    IMPanel::setFrameGeometry(p->mbar, 0, barY, p->mbar->width(), kBarFoot - barY);
    p->imOutput->resize(p->imOutput->width(), kPaneRoom - (kBarFoot - barY));
}

// These are the figures layoutComposer's sums give for a field at y 515: the bar at 515 - 11 =
// 504, 584 - 504 = 80 high, the pane 687 - 80 = 607. A change to kBarFoot or kPaneRoom has to be
// carried over here by hand.
void resetIMmsgheight(AppState& s) {
    IMPanel* p = s.IMTab;
    if (p == nullptr)
        return;
    IMPanel::setFrameGeometry(p->IMmsg, p->IMmsg->x(), 515, p->IMmsg->width(), 62);
    IMPanel::setFrameGeometry(p->mbg, p->mbg->x(), 511, p->mbg->width(), 66);
    IMPanel::setFrameGeometry(p->mbar, 0, 504, p->mbar->width(), 80);
    p->imOutput->resize(p->imOutput->width(), 607);
}

void changeListener(AppState& s) {
    IMPanel* p = s.IMTab;
    if (p == nullptr)
        return;
    const QString text = p->IMmsg->text();
    // The Send button turns once when the text is exactly one character long, which also happens
    // when a longer text is deleted down to one.
    if (text.size() == 1) {
        p->IMsend->setPaintRotation(0);
        ui::AnimOptions spin;
        spin.easing = QEasingCurve(QEasingCurve::Linear);
        // The turn lasts two seconds and the button may be gone by then, hence the QPointer. Going
        // back to 0 lets the next turn start from the same angle.
        spin.onDone = [button = QPointer<ui::Button>(p->IMsend)] {
            if (button != nullptr)
                button->setPaintRotation(0);
        };
        s.animator->animate(p->IMsend, ui::Prop::Rotation, 360, 2000, spin);
    }
    // Send while there is something to send, else the voice button.
    showSendOrVoice(s);
    // Smiley and picture buttons take turns: with text the smiley button shows and the media popup
    // closes, without text the picture button shows and the smiley panel closes.
    if (!text.isEmpty()) {
        ui::show(p->smiley);
        ui::hide(p->picture);
        ui::hide(s.mediaPopupTab);
    } else {
        ui::show(p->picture);
        ui::hide(p->smiley);
        ui::hide(s.smileyTab);
    }
    layoutComposer(s, p->IMmsg->textHeight());
}

void resetComposer(AppState& s) {
    IMPanel* p = s.IMTab;
    if (p == nullptr)
        return;
    // Typing goes to the field at once, as a desktop user expects.
    p->IMmsg->setFocus(Qt::OtherFocusReason);
    // Has to follow setFocus: gaining the focus can run msgFocusIn, which shows Send and the
    // smiley button even for an empty field. These lines then set the buttons for a chat that has
    // just opened.
    showSendOrVoice(s);
    ui::show(p->picture);
    ui::hide(p->smiley);
}

void msgFocusIn(AppState& s) {
    IMPanel* p = s.IMTab;
    // A desktop has no soft keyboard: the screen moves up by its height, 0.
    const int keyboard = 0;
    if (p->item() != nullptr)
        p->item()->setY(s.IMTabypos - qMin(keyboard, 400));
    ui::show(p->smiley);
    ui::hide(p->picture);
    ui::hide(s.mediaPopupTab);
    ui::hide(s.smileyTab);
    // Send shows here whatever the field holds, unlike in showSendOrVoice; msgFocusOut goes back
    // to the choice by text.
    ui::show(p->IMsend);
    ui::hide(p->AUDIOsend);
}

void msgFocusOut(AppState& s) {
    imkbD(s);
    // For an empty field changeListener would close the smiley panel, so it is skipped while that
    // panel shows. The buttons are still corrected by the next call.
    if (!ui::isShown(s.smileyTab))
        changeListener(s);
    showSendOrVoice(s);
}

void imkbD(AppState& s) {
    if (s.IMTab != nullptr && s.IMTab->item() != nullptr)
        s.IMTab->item()->setY(s.IMTabypos);
}

void mouseDownHandlerIMSend(AppState& s) {
    sendim(s);
}

void mouseDOWNHandlerIMAS(AppState& s) {
    // A peer whose version is not known counts as -1 and so gets the update question instead of a
    // recording.
    if (userVersionNumber(s, s.wuser).value_or(-1) >= 5271) {
        recordavmessage(s, QStringLiteral("IMA"), s.wuser);
        return;
    }
    MessageMarkup box;
    box.text = s.wuser + fixedtext::chatVoiceUpdate + s.wuser + QStringLiteral("?");
    box.title = fixedtext::chatUpdateTitle;
    box.button = s.cancel;
    box.link = QStringLiteral("");
    box.icall = QStringLiteral("sendupdaterequestVoice");
    box.hasMarkup = true;
    showmsg(s, box);
}

void sendupdaterequestVoice(AppState& s) {
    if (s.IMTab == nullptr)
        return;
    // sendim takes its text from the composer, so the request is put there for a moment and the
    // user's draft is restored afterwards. With addmsg false no bubble is drawn and sendim does
    // not clear the field.
    const QString kept = s.IMTab->IMmsg->text();
    s.IMTab->IMmsg->setText(fixedtext::chatVoiceUpdateRequest);
    sendim(s, false);
    s.IMTab->IMmsg->setText(kept);
}

void toggleKeyboardType(AppState& s, bool useVK) {
    QList<QWidget*> fields;
    if (s.IMTab != nullptr)
        fields.append(s.IMTab->IMmsg);
    fields.append(groupField(s.groupChatTab));
    fields.append(groupField(s.groupPostTab));
    for (QWidget* field : fields) {
        if (field == nullptr)
            continue;
        // The fields are of two classes that share no setReadOnly, so each is tried in turn. Group
        // fields can be null while their panels have not been laid out.
        if (auto* box = qobject_cast<QPlainTextEdit*>(field))
            box->setReadOnly(useVK);
        else if (auto* line = qobject_cast<QLineEdit*>(field))
            line->setReadOnly(useVK);
        if (useVK)
            preventSoftKeyboard(field);
        else
            field->setAttribute(Qt::WA_InputMethodEnabled, true);
    }
}

void createVK(AppState& s) {
    // The flag keeps the signals from being connected twice, which would run each handler twice
    // per key. Without a stage it stays false, so a later call tries again, and showVKOn checks it
    // before using the keyboard.
    if (s.isVKcreated || s.stage == nullptr)
        return;
    VirtualKeyBoard& vk = VirtualKeyBoard::getInstance(s);
    vk.init(*s.stage);
    QObject::connect(&vk, &VirtualKeyBoard::VKClosePressed, &vk, [&s] { VKClosePressed(s); });
    QObject::connect(&vk, &VirtualKeyBoard::VKEnterPressed, &vk, [&s] { VKEnterPressed(s); });
    QObject::connect(&vk, &VirtualKeyBoard::VKEmotePressed, &vk, [&s] { VKEmotePressed(s); });
    s.isVKcreated = true;
}

void showVKOn(AppState& s, QWidget* field, const QString& pasteData) {
    createVK(s);
    if (!s.isVKcreated)
        return;
    KeyboardTarget target;
    target.field = field;
    target.fieldName = fixedtext::chatKeyboardCaption;
    target.pasteData = pasteData;
    VirtualKeyBoard::getInstance(s).target(target);
    s.isVKactive = true;
}

void toggleVKKeyboard(AppState& s) {
    if (s.IMTab != nullptr)
        openVKFor(s, s.IMTab->IMmsg);
}

void openVKFor(AppState& s, QWidget* field) {
    // The clipboard is read at the moment of opening, so a text copied later reaches the paste key
    // only when the keyboard is opened again.
    if (s.useVK && field != nullptr)
        showVKOn(s, field, QGuiApplication::clipboard()->text());
}

void VKClosePressed(AppState& s) {
    s.isVKactive = false;
    if (ui::isShown(s.IMTab)) {
        showSendOrVoice(s);
        changeListener(s);
    }
}

void VKEnterPressed(AppState& s) {
    if (ui::isShown(s.IMTab))
        sendim(s);
    else if (ui::isShown(s.groupChatTab))
        sendconchat(s);
    else if (ui::isShown(s.groupPostTab))
        sendpostgroups(s);
}

void VKEmotePressed(AppState& s) {
    if (ui::isShown(s.IMTab)) {
        // With an empty field changeListener keeps the smiley button hidden and the smiley panel
        // closed. The space makes the field count as filled before the panel opens.
        if (s.IMTab->IMmsg->text().isEmpty())
            s.IMTab->IMmsg->setText(QStringLiteral(" "));
        opensmileyselect(s);
    } else if (ui::isShown(s.groupChatTab)) {
        opengroupsmiley(s);
    }
}

void onTouchBeginIML(AppState& s, QPointF at) {
    ui::hide(s.sharingSelectTab);
    ui::hide(s.mediaPopupTab);
    ui::hide(s.smileyTab);
    ui::hide(s.imSelectTab);
    s.velocityim = 0;
    s.prevYim = at.y();
    s.imPressX = at.x();
    s.imPressY = at.y();
    s.imFingerX = at.x();
    s.imFingerY = at.y();
    stopLongHold(s);
    // The id is zeroed before the menu opens, so the release that follows a completed hold is not
    // taken for a tap.
    s.longholdtimer = s.platform.timers->startOneShot(kLongHoldMs, [&s] {
        s.longholdtimer = 0;
        displayimmenu(s);
    });
}

void onTouchMoveIML(AppState& s, QPointF at) {
    ui::TouchPane* pane = s.IMTab->imOutput;
    // Positive when the finger moves up, which scrolls toward the end of the column.
    const double step = std::round((s.prevYim - at.y()) * s.swipefactorlist);
    s.prevYim = at.y();
    s.imFingerX = at.x();
    s.imFingerY = at.y();
    // A running average that favours the latest step: from rest, two steps of 10 give 5 and then
    // 7.5.
    s.velocityim = (step + s.velocityim) / 2;
    double to = pane->scrollPosition() + step;
    // At either end the speed is dropped too, or the release would try to coast on past the edge.
    if (to < 0 || to > pane->maxScrollPosition()) {
        to = qBound(0.0, to, pane->maxScrollPosition());
        s.velocityim = 0;
    }
    ui::AnimOptions linear;
    linear.easing = QEasingCurve(QEasingCurve::Linear);
    s.animator->animate(pane, ui::Prop::ScrollY, to, 50, linear);
    // Only a step above 15 ends the hold, so the small tremble of a resting finger still leads to
    // the menu.
    if (std::abs(step) > 15)
        stopLongHold(s);
}

void onTouchEndIML(AppState& s, QPointF at) {
    // Must be worked out before stopLongHold, which zeroes the timer id it tests. A tap is a
    // release before the hold ran out, within 5 pixels of the press on both axes.
    const bool tapped = s.longholdtimer != 0 && std::abs(at.x() - s.imPressX) <= 5 &&
                        std::abs(at.y() - s.imPressY) <= 5;
    stopLongHold(s);
    ui::TouchPane* pane = s.IMTab->imOutput;
    // The list coasts on by six times the last average speed, kept inside the scroll range: a
    // speed of 7.5 adds 45. The easing swings slightly past the target and returns.
    const double to =
        qBound(0.0, pane->scrollPosition() + 6 * s.velocityim, pane->maxScrollPosition());
    ui::AnimOptions back;
    back.easing = QEasingCurve(QEasingCurve::OutBack);
    s.animator->animate(pane, ui::Prop::ScrollY, to, 1000, back);
    s.IMTab->IMmsg->clearFocus();
    s.IMTab->IMwusr->setFocus();
    if (!tapped)
        return;
    // A tap on a link opens it outside, when it is a web or mail address.
    const QPointF inColumn = pane->toColumn(at);
    for (ChatBubble* b : s.imBox) {
        if (b == nullptr || b->isHidden() || !b->geometry().contains(inColumn.toPoint()))
            continue;
        b->openLinkAt(s, inColumn);
        return;
    }
}

void displayimmenu(AppState& s) {
    if (s.IMTab == nullptr)
        return;
    ui::TouchPane* pane = s.IMTab->imOutput;
    const QPointF finger(s.imFingerX, s.imFingerY);
    const QPointF inColumn = pane->toColumn(finger);
    for (int i = 0; i < s.imBox.size(); ++i) {
        ChatBubble* b = s.imBox[i];
        if (b == nullptr || b->isHidden())
            continue;
        const QRectF box(b->geometry());
        if (!(inColumn.x() > box.left() && inColumn.x() < box.right() && inColumn.y() > box.top() &&
              inColumn.y() < box.bottom()))
            continue;
        // imMsg runs parallel to imBox. An empty plain form, or an index past its end, means there
        // is no text to offer a menu for, and the search still ends at this bubble.
        if (!s.imMsg.value(i).isEmpty()) {
            // The finger is in pane coordinates; it is mapped to the panel, then moved by the
            // panel's own position.
            const QPointF onScreen =
                pane->mapTo(s.IMTab, finger) +
                (s.IMTab->item() != nullptr ? s.IMTab->item()->pos() : QPointF());
            // Bubbles are numbered from 1, list indexes from 0.
            openimpopup(s, i + 1, onScreen.x(), onScreen.y());
            shortvibratedevice(s);
        }
        return;
    }
}

} // namespace ozlet
