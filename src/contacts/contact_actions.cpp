#include "contacts/contact_actions.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "contacts/avatars.h"
#include "contacts/contact_changes.h"
#include "contacts/contact_store.h"
#include "media/location.h"
#include "media/voice_recorder.h"
#include "model/contact_fields.h"
#include "platform/platform.h"
#include "screens/contact_panel.h"
#include "screens/contact_select_panel.h"
#include "screens/sharing_select_panel.h"
#include "shell/app_state.h"
#include "shell/fade.h"
#include "shell/lookups.h"
#include "shell/message_box.h"
#include "shell/navbar.h"
#include "shell/router.h"
#include "shell/text_table.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/visibility.h"

namespace ozlet {

namespace cf = contactfield;

namespace {

constexpr qint32 kAvatarSlot = 14;
constexpr qint32 kAvatarSide = 160;
// The first version that takes a shared position and voice and video messages.
constexpr qint64 kSharingVersion = 5005;

// The text a handler of the pop-up reads its contact by.
QString key(const AppState& s) {
    return s.contactSelectTab != nullptr ? s.contactSelectTab->userID->text() : QString();
}

// Selects the keyed contact; false when the key names no row of the list any more (a reload
// dropped the contact), and then nothing may act on whatever row happens to be selected.
bool selectKeyed(AppState& s) {
    const QString id = key(s);
    const bool found = !id.isEmpty() && s.dpclist.indexOf(cf::JovID, id) >= 0;
    selectcontact(s, id);
    return found;
}

// The actions that start a feature for the contact: select it, close the pop-up, then act, so
// the feature finds the pop-up closed and the contact selected.
void selectCloseAct(AppState& s, void (*act)(AppState&)) {
    const bool found = selectKeyed(s);
    closecontactselect(s);
    if (found)
        act(s);
}

// The press and hold of the voice message: a release on the control sends, the finger leaving
// the control while it holds drops. A release after leaving does nothing more.
class HoldToRecord : public QObject {
public:
    HoldToRecord(AppState& s, QObject* parent) : QObject(parent), m_s(s) {}

    void watch(QWidget* control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = qobject_cast<QWidget*>(watched);
        if (control == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_holding = control;
            break;
        case QEvent::MouseMove:
            if (m_holding == control && !inside(control, event)) {
                m_holding = nullptr;
                mouseOUTHandlerAMessageCS(m_s);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton ||
                m_holding != control)
                break;
            m_holding = nullptr;
            if (inside(control, event))
                mouseUPHandlerAMessageCS(m_s);
            break;
        case QEvent::KeyRelease: {
            // Space held on the focused icon records like a finger; letting go sends.
            auto* key = static_cast<QKeyEvent*>(event);
            auto* button = qobject_cast<QAbstractButton*>(control);
            if (button != nullptr && button->isDown() && key->key() == Qt::Key_Space &&
                !key->isAutoRepeat() && m_holding == nullptr)
                mouseUPHandlerAMessageCS(m_s);
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    static bool inside(QWidget* control, QEvent* event) {
        return control->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    }

    AppState& m_s;
    QWidget* m_holding = nullptr;
};

template <class Handler> void onRelease(AppState& s, ui::Button* control, Handler handler) {
    QObject::connect(control, &QAbstractButton::clicked, control, [&s, handler] { handler(s); });
}

template <class Handler> void onRelease(AppState& s, ui::Label* control, Handler handler) {
    QObject::connect(control, &ui::Label::released, control, [&s, handler] { handler(s); });
}

void openChat(AppState& s) {
    navigateto(s, QStringLiteral("im"));
}

void startVoiceCall(AppState& s) {
    navigateto(s, QStringLiteral("jovjov"));
}

void startVideoCall(AppState& s) {
    navigateto(s, QStringLiteral("videocall"));
}

void sendFile(AppState& s) {
    navigate(s, QStringLiteral("sendfile"));
}

} // namespace

void setupContactSelect(AppState& s) {
    ContactSelectPanel* p = s.contactSelectTab;
    if (p == nullptr)
        return;
    p->userID->hide();
    onRelease(s, p->closeContactsTxt, mouseUPHandlerCloseCS);
    onRelease(s, p->editTxt, mouseUPHandlerEditCS);
    onRelease(s, p->imcontact, mouseUPHandlerIMCS);
    onRelease(s, p->imTxt, mouseUPHandlerIMCS);
    onRelease(s, p->callcontact, mouseUPHandlerCallCS);
    onRelease(s, p->callTxt, mouseUPHandlerCallCS);
    onRelease(s, p->videocontact, mouseUPHandlerVideoCS);
    onRelease(s, p->videoTxt, mouseUPHandlerVideoCS);
    onRelease(s, p->sharecontact, mouseUPHandlerShareCS);
    onRelease(s, p->shareTxt, mouseUPHandlerShareCS);
    onRelease(s, p->location, mouseUPHandlerLocationCS);
    onRelease(s, p->locationTxt, mouseUPHandlerLocationCS);
    onRelease(s, p->video, mouseUPHandlerVMessageCS);
    onRelease(s, p->videoMTxt, mouseUPHandlerVMessageCS);
    onRelease(s, p->deleteTxt, mouseUPHandlerDeleteCS);

    QObject::connect(p->audio, &QAbstractButton::pressed, p->audio,
                     [&s] { mouseDOWNHandlerAMessageCS(s); });
    QObject::connect(p->callMTxt, &ui::Label::pressed, p->callMTxt,
                     [&s] { mouseDOWNHandlerAMessageCS(s); });
    auto* hold = new HoldToRecord(s, p);
    hold->watch(p->audio);
    hold->watch(p->callMTxt);

    QObject::connect(p->avatar, &ui::ImageView::loaded, p, [&s] { csaloaded(s); });
}

void opencontactselect(AppState& s) {
    if (s.listtimer != 0) {
        s.platform.timers->stop(s.listtimer);
        s.listtimer = 0;
    }
    ui::ListView* clist = s.contactTab != nullptr ? s.contactTab->clist : nullptr;
    ContactSelectPanel* p = s.contactSelectTab;
    if (clist == nullptr || p == nullptr || clist->selectedIndex() < 0)
        return;
    const Record row = clist->selectedItem();

    const QString name = row.str(cf::Name);
    const qsizetype open = name.indexOf(QLatin1String(" ("));
    p->userName->setText(open < 0 ? name : name.left(open));
    p->userID->setText(row.str(cf::JovID));
    p->userRName->setText(row.str(cf::RUserName));
    p->userSeen->setText(fixedtext::contactSeen + row.str(cf::Ago));

    if (ui::StageItem* item = p->item()) {
        item->setAlpha(0);
        p->show();
        item->raiseToTop();
    } else {
        p->show();
    }
    fadeinout(s, p, QStringLiteral("in"));

    const bool offline = row.str(cf::Status) == QLatin1String("0");
    p->cstatus0->setVisible(offline);
    p->cstatus1->setVisible(!offline);

    p->navatar->hide();
    p->avatar->clear();
    loadavatar(s, p->avatar, kAvatarSide, kAvatarSide, false, getuserpic(s, row.str(cf::RUserName)),
               kAvatarSlot);
}

void selectcontact(AppState& s, const QString& userid) {
    if (s.contactTab == nullptr)
        return;
    const int at = s.dpclist.indexOf(cf::JovID, userid);
    if (at >= 0)
        s.contactTab->clist->setSelectedIndex(at);
}

void closecontactselect(AppState& s) {
    ui::hide(s.contactSelectTab);
}

void sharewithcontact(AppState& s, const QString& stype) {
    ui::hide(s.sharingSelectTab);
    const QString user = getusernamefromid(s, key(s));
    // A version that does not start with a digit gives no number and fails every gate.
    const std::optional<qint64> version = userVersionNumber(s, user);
    const bool recent = version && *version >= kSharingVersion;
    const bool old = version && *version < kSharingVersion;
    if (stype == QLatin1String("LOCATION")) {
        if (recent) {
            // Only a share that goes out names its receiver: a refused one leaves the next
            // position fix to whoever was set before.
            s.sharelocationwuser = user;
            getlocation(s);
        } else if (old) {
            showmsg(s, fixedtext::shareLocationOld);
        } else {
            showmsg(s, fixedtext::shareLocationOffline);
        }
    } else if (stype == QLatin1String("AUDIO")) {
        if (old)
            showmsg(s, fixedtext::shareAudioOld);
        else
            recordavmessage(s, QStringLiteral("A"), user);
    } else if (stype == QLatin1String("VIDEO")) {
        if (old)
            showmsg(s, fixedtext::shareVideoOld);
        else
            recordavmessage(s, QStringLiteral("V"), user);
    } else {
        return;
    }
    // The voice message holds the pop-up open while the finger is down.
    if (stype != QLatin1String("AUDIO"))
        closecontactselect(s);
}

void csaloaded(AppState& s) {
    if (s.contactSelectTab != nullptr)
        s.contactSelectTab->avatar->setSmoothing(true);
}

void mouseUPHandlerCloseCS(AppState& s) {
    closecontactselect(s);
}

void mouseUPHandlerEditCS(AppState& s) {
    selectCloseAct(s, opencontactedit);
}

void mouseUPHandlerIMCS(AppState& s) {
    selectCloseAct(s, openChat);
}

void mouseUPHandlerCallCS(AppState& s) {
    selectCloseAct(s, startVoiceCall);
}

void mouseUPHandlerVideoCS(AppState& s) {
    selectCloseAct(s, startVideoCall);
}

void mouseUPHandlerShareCS(AppState& s) {
    selectCloseAct(s, sendFile);
}

void mouseUPHandlerDeleteCS(AppState& s) {
    selectCloseAct(s, deletecontactSelect);
}

void mouseUPHandlerLocationCS(AppState& s) {
    sharewithcontact(s, QStringLiteral("LOCATION"));
}

void mouseUPHandlerVMessageCS(AppState& s) {
    sharewithcontact(s, QStringLiteral("VIDEO"));
}

void mouseDOWNHandlerAMessageCS(AppState& s) {
    sharewithcontact(s, QStringLiteral("AUDIO"));
}

void mouseUPHandlerAMessageCS(AppState& s) {
    recordaudiostop(s, QStringLiteral("SEND"));
}

void mouseOUTHandlerAMessageCS(AppState& s) {
    recordaudiostop(s, QStringLiteral("NOSEND"));
}

} // namespace ozlet
