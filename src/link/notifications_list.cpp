#include "link/notifications_list.h"

#include <QEasingCurve>
#include <cmath>

#include "link/activity_actions.h"
#include "link/notification_file.h"
#include "media/location.h"
#include "model/notification_fields.h"
#include "platform/platform.h"
#include "screens/location_panel.h"
#include "screens/notification_panel.h"
#include "screens/popuplistmc_panel.h"
#include "shell/app_state.h"
#include "shell/device_bridge.h"
#include "shell/message_box.h"
#include "shell/navbar.h"
#include "shell/text_table.h"
#include "ui/animator.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/stage.h"
#include "ui/theme.h"
#include "ui/visibility.h"

// The list's pictures and skins live in the static library, so they are registered by hand
// before first use.
static void initNotificationResources() {
    Q_INIT_RESOURCE(notifications);
}

namespace ozlet {

namespace nf = notificationfield;

namespace {

const NotificationKind kKinds[] = {
    {"FILE", &fixedtext::entryFile, "pop_sharefile"},
    {"REQ", &fixedtext::entryRequest, "pop_smiley"},
    {"AVMSG", &fixedtext::entryMessage, "pop_vmessage"},
    {"LOC", &fixedtext::entryLocation, "pop_location"},
};

const QString kPictures = QStringLiteral(":/ozlet/notifications/%1.svg");
const QString kCellSkin = QStringLiteral(":/ozlet/notifications/cell.svg");
const QString kHighlightSkin = QStringLiteral(":/ozlet/notifications/cell_on.svg");
const QString kBadgeSkin = QStringLiteral(":/ozlet/notifications/badge.svg");
const QString kBadgeDownSkin = QStringLiteral(":/ozlet/notifications/badge_down.svg");

constexpr int kRowHeight = 70;
constexpr int kBadgeLimit = 100;
// The badge moves right while the nearby-contacts map shows.
constexpr double kBadgeShiftOnMap = 112.5;
constexpr int kMoveMs = 50;
constexpr int kFlingMs = 1000;
constexpr double kFlingFactor = 6;

// The label of an entry: the kind's words, then the sender after a line break (an entry that
// arrives while the app runs) or after a blank (one read from the file).
QString labelOf(const NotificationKind& kind, const QString& from, bool arrived) {
    return *kind.labelWords + (arrived ? QStringLiteral("\n") : QStringLiteral(" ")) + from;
}

Record entry(const QVariant& date, const QString& type, const QString& from, const QString& msg,
             const QString& action, const QString& fileid, const QString& filepath,
             const QString& label, const QString& icon) {
    return Record{{nf::label, label},   {nf::icon, icon},     {nf::date, date},
                  {nf::type, type},     {nf::from, from},     {nf::msg, msg},
                  {nf::action, action}, {nf::fileid, fileid}, {nf::filepath, filepath}};
}

QStringList storedFields(const Record& r) {
    return {r.str(nf::date),   r.str(nf::type),   r.str(nf::from),    r.str(nf::msg),
            r.str(nf::action), r.str(nf::fileid), r.str(nf::filepath)};
}

void sortNewestFirst(AppState& s) {
    // 13-digit counts of milliseconds compare as texts in the order of time.
    s.dpnotification.sortOn(nf::date, SortDescending);
}

ui::ListView* notList(const AppState& s) {
    return s.notificationTab->notList;
}

// Scrolls the list towards a target, clamped to its rows; a clamped move loses its speed.
void scrollNotList(AppState& s, double target, int ms, QEasingCurve::Type easing) {
    ui::ListView* list = notList(s);
    const double bound = double(list->rowHeight()) * s.dpnotification.length();
    if (target < 0 || target > bound) {
        target = qBound(0.0, target, bound);
        s.notListVelocity = 0;
    }
    ui::AnimOptions options;
    options.easing = QEasingCurve(easing);
    s.animator->animate(list, ui::Prop::ScrollY, target, ms, options);
}

} // namespace

const NotificationKind* notificationKind(const QString& type) {
    for (const NotificationKind& kind : kKinds) {
        if (type == QLatin1String(kind.type))
            return &kind;
    }
    return nullptr;
}

QString notificationFile(const AppState& s) {
    if (!isSafePathComponent(s.user))
        return QString();
    return QStringLiteral("Quomar/logs/") + s.user + QLatin1Char('/') + s.user +
           QStringLiteral("notification.log");
}

void addNotification(AppState& s, const QString& type, const QString& from, const QString& msg,
                     const QString& action, const QString& fileid, const QString& filepath) {
    const NotificationKind* kind = notificationKind(type);
    if (kind == nullptr)
        return;
    const qint64 now = s.platform.clock->nowMs();
    bool refreshed = false;
    for (int i = 0; i < s.dpnotification.length(); ++i) {
        const Record old = s.dpnotification.at(i);
        if (old.str(nf::from) != from || old.str(nf::type) != type)
            continue;
        s.dpnotification.replace(i, entry(now, type, from, msg, action, fileid, filepath,
                                          old.str(nf::label), old.str(nf::icon)));
        refreshed = true;
    }
    if (!refreshed) {
        s.dpnotification.insert(0, entry(now, type, from, msg, action, fileid, filepath,
                                         labelOf(*kind, from, true), QLatin1String(kind->icon)));
        vibratedevice(s, 300);
    }
    sortNewestFirst(s);
    updateNotifications(s, true);
}

void updateNotifications(AppState& s, bool save) {
    const int count = s.dpnotification.length();
    ui::Button* badge = s.ButActivity;
    badge->setCaption(count < kBadgeLimit ? QString::number(count) : QStringLiteral("++"));
    if (count > 0) {
        badge->show();
        ui::raise(badge);
        ui::itemOf(badge)->setX(s.activityBadgeX +
                                (ui::isShown(s.locationTab) ? kBadgeShiftOnMap : 0.0));
    } else {
        badge->hide();
    }
    if (save)
        saveNotifications(s);
}

void saveNotifications(AppState& s) {
    const QString path = notificationFile(s);
    if (path.isEmpty())
        return;
    FileStore& files = *s.platform.files;
    QByteArray text;
    for (const Record& r : s.dpnotification.rows())
        text += notificationItem(storedFields(r), s.mkey);
    // What could not be read goes back as it was: it may be another key's.
    if (s.notificationKeptFile == path)
        text += s.notificationKept;
    if (text.isEmpty()) {
        if (files.exists(FileStore::Root::AppStorage, path))
            files.remove(FileStore::Root::AppStorage, path);
        return;
    }
    files.write(FileStore::Root::AppStorage, path, text);
}

void readNotifications(AppState& s) {
    const QString path = notificationFile(s);
    if (path.isEmpty()) {
        updateNotifications(s, false);
        return;
    }
    const FileStore& files = *s.platform.files;
    const bool exists = files.exists(FileStore::Root::AppStorage, path);
    QByteArray text;
    if (exists) {
        text = files.read(FileStore::Root::AppStorage, path);
        if (text.isNull())
            return; // unreadable for now: the list in memory stays
    }

    const NotificationFileParts parts = readNotificationFile(text, s.mkey);
    QList<Record> rows;
    QByteArray kept;
    for (const NotificationFileParts::Item& item : parts.items) {
        const NotificationKind* kind =
            item.fields.size() == 7 ? notificationKind(item.fields.at(1)) : nullptr;
        if (kind == nullptr) {
            kept += item.raw;
            continue;
        }
        const QStringList& f = item.fields;
        rows.append(entry(f.at(0), f.at(1), f.at(2), f.at(3), f.at(4), f.at(5), f.at(6),
                          labelOf(*kind, f.at(2), false), QLatin1String(kind->icon)));
    }
    kept += parts.rest;
    s.notificationKept = kept;
    s.notificationKeptFile = path;
    s.dpnotification = RecordList(rows);
    if (exists)
        sortNewestFirst(s);
    updateNotifications(s, false);
}

void cleanNotifications(AppState& s, const QString& type) {
    if (s.dpnotification.isEmpty())
        return;
    for (int i = s.dpnotification.length() - 1; i >= 0; --i) {
        if (s.dpnotification.at(i).str(nf::type) == type)
            s.dpnotification.removeAt(i);
    }
    updateNotifications(s, true);
}

void openNotifications(AppState& s) {
    NotificationPanel* panel = s.notificationTab;
    if (ui::isShown(panel)) {
        closeNotifications(s);
        return;
    }
    if (s.dpnotification.isEmpty()) {
        showmsg(s, fixedtext::noNotifications);
        return;
    }
    panel->notList->clearSelection();
    panel->show();
    ui::raise(panel);
    if (ui::isShown(s.popuplistmc))
        showpopuplist(s);
}

void mouseDownHandlerActivity(AppState& s) {
    openNotifications(s);
}

void closeNotifications(AppState& s) {
    ui::hide(s.notificationTab);
}

void selnotificationevent(AppState& s) {
    ui::ListView* list = notList(s);
    if (s.loggedin && s.nettype != QLatin1String("unknown")) {
        const int index = list->selectedIndex();
        if (index >= 0 && index < s.dpnotification.length()) {
            const Record chosen = s.dpnotification.at(index);
            const QString type = chosen.str(nf::type);
            const QString from = chosen.str(nf::from);
            const QString msg = chosen.str(nf::msg);
            s.butactmsg = msg;
            s.butactid = from;
            s.requser = QStringLiteral("");
            if (type == QLatin1String("LOC")) {
                const qsizetype bar = msg.indexOf(QLatin1Char('|'));
                showlocation(s, from, bar < 0 ? msg : msg.left(bar),
                             bar < 0 ? QStringLiteral("") : msg.mid(bar + 1));
            } else if (type == QLatin1String("FILE")) {
                s.receivefileID = chosen.str(nf::fileid);
                s.receivefile = chosen.str(nf::filepath);
                buttonactivity(s, type);
            } else if (type == QLatin1String("REQ")) {
                s.requser = from;
                buttonactivity(s, type);
            } else {
                buttonactivity(s, type);
            }
            // The entry leaves the list whatever the answer to its prompt.
            for (int i = 0; i < s.dpnotification.length(); ++i) {
                const Record r = s.dpnotification.at(i);
                if (r.str(nf::type) == type && r.str(nf::from) == from) {
                    s.dpnotification.removeAt(i);
                    break;
                }
            }
            updateNotifications(s, true);
        }
    } else {
        showmsg(s, s.errornetwork);
    }
    closeNotifications(s);
}

void setupNotifications(AppState& s) {
    initNotificationResources();
    NotificationPanel* panel = s.notificationTab;
    panel->item()->setY(NotificationPanel::Top);
    panel->titleTxt->setText(fixedtext::notificationsTitle);
    panel->titleTxt->setFormat(ui::arialFormat(24, true, ui::TitleNavy));
    ui::ListView* list = panel->notList;
    list->bind(&s.dpnotification);
    list->setRowHeight(kRowHeight);
    list->setFormat(s.nmenu_fmt);
    list->setSkins(QString(), kHighlightSkin);
    list->setRowSkin(kCellSkin);
    list->setIconField(nf::icon, kPictures);
    list->clearSelection();
    QObject::connect(list, &ui::ListView::clicked, list, [&s] { selnotificationevent(s); });
    ui::ListView::TouchHandlers touch;
    touch.begin = [&s](double y) { onTouchBeginNL(s, y); };
    touch.move = [&s](double y) { onTouchMoveNL(s, y); };
    touch.end = [&s](double y) { onTouchEndNL(s, y); };
    touch.wheel = [&s](int notches) { onWheelNL(s, notches); };
    list->setTouchHandlers(std::move(touch));
    panel->hide();
}

void setupactivitybutton(AppState& s) {
    initNotificationResources();
    ui::Button* badge = s.ButActivity;
    // Only the round badge shows, not the square it sits in.
    badge->setAttribute(Qt::WA_TranslucentBackground);
    badge->setSkins(kBadgeSkin, kBadgeSkin, kBadgeDownSkin);
    badge->setFormat(ui::arialFormat(18, true, Qt::black));
    badge->setCaption(QString());
    s.activityBadgeX = ui::itemOf(badge)->x();
    QObject::connect(badge, &ui::Button::clicked, badge, [&s] { mouseDownHandlerActivity(s); });
    badge->hide();
}

void onTouchBeginNL(AppState& s, double y) {
    s.notListVelocity = 0;
    s.notListPrevY = y;
}

void onTouchMoveNL(AppState& s, double y) {
    ui::ListView* list = notList(s);
    const double step = std::floor((s.notListPrevY - y) * s.swipefactorlist + 0.5);
    s.notListVelocity = (step + s.notListVelocity) / 2;
    scrollNotList(s, list->scrollPosition() + step, kMoveMs, QEasingCurve::Linear);
    s.notListPrevY = y;
}

void onTouchEndNL(AppState& s, double y) {
    Q_UNUSED(y);
    ui::ListView* list = notList(s);
    const double bound = double(list->rowHeight()) * s.dpnotification.length();
    const double target =
        qBound(0.0, list->scrollPosition() + s.notListVelocity * kFlingFactor, bound);
    scrollNotList(s, target, kFlingMs, QEasingCurve::OutBack);
    // No text input keeps the keyboard.
    s.notificationTab->titleTxt->setFocus(Qt::OtherFocusReason);
}

void onWheelNL(AppState& s, int notches) {
    ui::ListView* list = notList(s);
    scrollNotList(s, list->scrollPosition() - double(notches) * list->rowHeight(), kMoveMs,
                  QEasingCurve::Linear);
}

} // namespace ozlet
