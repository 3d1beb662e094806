#include "contacts/unread_heads.h"

#include <QEasingCurve>

#include "contacts/avatars.h"
#include "contacts/contact_store.h"
#include "link/activity_actions.h"
#include "platform/platform.h"
#include "screens/contact_panel.h"
#include "screens/fullscreen_panel.h"
#include "screens/group_chat_panel.h"
#include "screens/group_manage_panel.h"
#include "screens/group_panel.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/unread_head.h"
#include "shell/app_state.h"
#include "ui/animator.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/stage.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

constexpr qint32 kSlots = 4;
constexpr int kSlideMs = 1000;
constexpr qreal kHeadStep = 68;
constexpr qreal kTopY = 2;
// On the title bar the heads stand left of its buttons (the activity badge, search and menu
// from x 300), so those stay within reach; five heads close up to fit.
constexpr qreal kTitleFreeRight = 296;
constexpr qreal kTitleCloseStep = 58;
// Below the title bars of the chat and the live group chat.
constexpr qreal kUnderTitleY = 48;
const QString kNoPicture = QStringLiteral("no-avatar2.jpg");

UnreadHead* headAt(const AppState& s, qint32 index) {
    return index >= 0 && index < s.uhead.size() ? s.uhead.at(index) : nullptr;
}

// The slot lists always reach the last slot, whatever a caller left in them.
void ensureSlots(AppState& s) {
    while (s.uheadpty.size() <= kSlots)
        s.uheadpty.append(QStringLiteral(""));
    while (s.uheaduread.size() <= kSlots)
        s.uheaduread.append(QStringLiteral("0"));
}

void freeSlot(AppState& s, qint32 i) {
    s.uheadpty[i] = QStringLiteral("");
    s.uheaduread[i] = QStringLiteral("0");
}

// Shows a head at the screen's height in front of everything and slides it in from just
// beyond the right edge; a slide under way starts again from there.
void slideIn(AppState& s, UnreadHead* head, qreal toX) {
    ui::StageItem* item = ui::itemOf(head);
    if (item == nullptr)
        return;
    head->show();
    item->setY(uheadY(s));
    item->raiseToTop();
    item->setX(ui::Stage::DesignWidth);
    ui::AnimOptions options;
    options.easing = QEasingCurve(QEasingCurve::InOutElastic);
    s.animator->animate(head, ui::Prop::X, toX, kSlideMs, options);
}

void hideHead(AppState& s, UnreadHead* head) {
    if (head == nullptr)
        return;
    s.animator->stop(head, ui::Prop::X);
    head->hide();
}

// The picture of the head: the cached file when there is one, else the network. A head that
// already holds or fetches this very picture keeps it.
void showPicture(AppState& s, ui::ImageView* avatar, const QString& url) {
    const QString path = avatarCachePath(url);
    if (!path.isNull() && s.platform.files->exists(FileStore::Root::AppStorage, path)) {
        if (!avatar->loadBytes(s.platform.files->read(FileStore::Root::AppStorage, path)))
            avatar->clear();
        return;
    }
    if (avatar->url() == QUrl(url) && (avatar->isLoading() || !avatar->image().isNull()))
        return;
    avatar->clear();
    avatar->load(*s.platform.network, QUrl(url));
}

} // namespace

qreal uheadX(const AppState& s, qint32 slot) {
    if (ui::isShown(s.IMTab) || ui::isShown(s.groupChatTab))
        return ui::Stage::DesignWidth - kHeadStep * slot;
    qint32 heads = 0;
    for (qint32 i = 1; i < s.uheadpty.size() && i <= kSlots; ++i)
        heads += s.uheadpty.at(i).isEmpty() ? 0 : 1;
    if (!s.guheadname.isEmpty() && !s.guheadid.isEmpty())
        ++heads;
    const qreal step = qreal(heads) * kHeadStep > kTitleFreeRight + (kHeadStep - UnreadHead::Side)
                           ? kTitleCloseStep
                           : kHeadStep;
    return kTitleFreeRight - UnreadHead::Side - step * (slot - 1);
}

qreal uheadY(const AppState& s) {
    return ui::isShown(s.IMTab) || ui::isShown(s.groupChatTab) ? kUnderTitleY : kTopY;
}

bool uheadsAllowed(const AppState& s) {
    const bool carrier = ui::isShown(s.IMTab) || ui::isShown(s.contactTab) ||
                         ui::isShown(s.groupTab) || ui::isShown(s.groupChatTab);
    const bool covered = ui::isShown(s.fullscreenTab) || ui::isShown(s.groupPostTab) ||
                         ui::isShown(s.groupManageTab);
    return carrier && !covered;
}

void setupUheads(AppState& s) {
    if (!s.uhead.isEmpty() || s.stage == nullptr)
        return;
    QList<UnreadHead*> heads;
    for (qint32 i = 1; i <= kSlots; ++i) {
        auto* head = new UnreadHead(QStringLiteral("uhead%1").arg(i));
        head->placeOn(*s.stage);
        heads.append(head);
    }
    // Index 0 repeats the first head; slots count from 1.
    s.uhead = {heads.at(0), heads.at(0), heads.at(1), heads.at(2), heads.at(3)};
    void (*const taps[])(AppState&) = {uheadmouseUp1, uheadmouseUp2, uheadmouseUp3, uheadmouseUp4};
    for (qint32 i = 0; i < kSlots; ++i)
        QObject::connect(heads.at(i), &UnreadHead::released, heads.at(i),
                         [&s, tap = taps[i]] { tap(s); });
    s.guhead1 = new UnreadHead(QStringLiteral("guhead1"), true);
    s.guhead1->placeOn(*s.stage);
    QObject::connect(s.guhead1, &UnreadHead::released, s.guhead1, [&s] { guheadmouseUp1(s); });
}

void adduhead(AppState& s, const QString& user) {
    ensureSlots(s);
    for (qint32 i = 1; i <= kSlots; ++i) {
        // A user with a head keeps it as it is, count and all.
        if (s.uheadpty.at(i) == user)
            return;
        if (s.uheadpty.at(i).isEmpty()) {
            s.uheadpty[i] = user;
            s.uheaduread[i] = QStringLiteral("1");
            ++s.numuhead;
            refreshuhead(s);
            return;
        }
    }
}

void removeuhead(AppState& s, const QString& user) {
    ensureSlots(s);
    if (user.isEmpty())
        return;
    const qint32 at = qint32(s.uheadpty.indexOf(user, 1));
    if (at < 1 || at > kSlots)
        return;
    clearuhead(s, at);
    for (qint32 k = at + 1; k <= kSlots; ++k) {
        s.uheadpty[k - 1] = s.uheadpty.at(k);
        s.uheaduread[k - 1] = s.uheaduread.at(k);
    }
    freeSlot(s, kSlots);
}

void clearuhead(AppState& s, qint32 id) {
    ensureSlots(s);
    if (id == 0) {
        for (qint32 i = 0; i <= kSlots; ++i)
            hideHead(s, headAt(s, i));
        for (qint32 i = 0; i <= kSlots; ++i)
            freeSlot(s, i);
        s.numuhead = 0;
        hideHead(s, s.guhead1);
        return;
    }
    if (id < 1 || id > kSlots)
        return;
    hideHead(s, headAt(s, id));
    freeSlot(s, id);
    --s.numuhead;
}

void displayuhead(AppState& s, qint32 id, const QString& user, qint32 unread) {
    if (id < 1 || id > kSlots)
        return;
    ensureSlots(s);
    s.uheadpty[id] = user;
    s.uheaduread[id] = QString::number(unread);
    UnreadHead* head = headAt(s, id);
    if (head == nullptr)
        return;
    head->uname->setText(QStringLiteral(""));
    head->uname->hide();
    const QString url = getuserpic(s, user, QStringLiteral("A"));
    if (url.indexOf(kNoPicture) > 0) {
        // No contact, or no picture: the name stands in for it.
        head->avatar->hide();
        head->uname->setText(user);
        head->uname->show();
    } else {
        head->avatar->show();
        showPicture(s, head->avatar, url);
    }
    slideIn(s, head, uheadX(s, id));
}

void refreshuhead(AppState& s) {
    ensureSlots(s);
    s.numuhead = 0;
    hideHead(s, s.guhead1);
    const bool allowed = uheadsAllowed(s);
    for (qint32 i = 1; i <= kSlots; ++i) {
        hideHead(s, headAt(s, i));
        if (s.uheadpty.at(i).isEmpty())
            continue;
        ++s.numuhead;
        if (allowed)
            displayuhead(s, i, s.uheadpty.at(i), s.uheaduread.at(i).toInt());
    }
    if (!s.guheadname.isEmpty() && !s.guheadid.isEmpty() && allowed && s.guhead1 != nullptr)
        slideIn(s, s.guhead1, uheadX(s, s.numuhead + 1));
}

} // namespace ozlet
