/*
 * Fills the contact list of an app state with a fixed cast of people, so that a screen can be
 * drawn without a server. Each entry of a small table becomes one ContactRow, and its colour
 * decides whether a painted portrait goes into the image cache under the URL that the row carries.
 * Times are counted back from the caller's now, so the same now gives the same rows.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include "contact_rows.h"
#include "model/contact_fields.h"
#include "shell/app_state.h"

namespace ozlet::test {

// A portrait as the avatar server would send it: a head and shoulders on a coloured ground.
inline QImage portrait(const QColor& ground, const QColor& figure) {
    QImage picture(128, 128, QImage::Format_RGB32);
    picture.fill(ground);
    QPainter paint(&picture);
    paint.setRenderHint(QPainter::Antialiasing);
    paint.setPen(Qt::NoPen);
    paint.setBrush(figure);
    paint.drawEllipse(QRectF(40, 22, 48, 52));
    // This ellipse runs from y 80 to 170 on a picture 128 high, so its lower part is cut off and
    // the rest reads as shoulders.
    paint.drawEllipse(QRectF(18, 80, 92, 90));
    return picture;
}

// Twelve contacts of every kind a row shows: with and without a picture, online and offline,
// long names and status texts, and each kind of last activity.
inline void addScreenContacts(AppState& s, qint64 now) {
    namespace cf = contactfield;
    struct Person {
        const char* nick;
        const char* user;
        const char* status;
        const char* statusText;
        const char* last; // "" for none
        // Chooses where last goes: the call fields when true, the text fields when false.
        bool call;
        qint64 ago; // minutes
        // A default QColor is invalid and marks a contact without a picture.
        QColor ground;
    };
    const Person people[] = {
        {"Ann Lee", "ann_lee", "1", "At the office until 6", "See you tomorrow :)", false, 3,
         QColor(0xF2, 0xB0, 0x66)},
        {"Bob", "bob_r", "2", "Busy", "Voice Call 00:12:41", true, 40, QColor(0x7F, 0xB8, 0xE0)},
        {"Carol Danvers-Whitfield (Work)", "carol99", "5", "In a meeting",
         "Can you send me the slides before the call this afternoon?", false, 90,
         QColor(0xB5, 0xD9, 0x8C)},
        {"Dave", "dave_k", "0", "", ":ani0003", false, 200, QColor()},
        {"Erin", "erin", "1", "Working from home", "Video Call 00:03:10", true, 300,
         QColor(0xD8, 0xA8, 0xE8)},
        {"Frank Miller", "frankm", "0", "Travelling (back on Monday the 5th)", "", false, 0,
         QColor(0xE8, 0x9A, 0x9A)},
        {"Grace", "grace_h", "1", "Available", "", false, 0, QColor()},
        {"Hiro Tanaka", "hiro", "0", "Sleeping", "Me: Thanks! B-)", false, 600,
         QColor(0x9A, 0xD0, 0xC8)},
        {"Isla", "isla", "3", "Available", "ok", false, 1500, QColor(0xF0, 0xD0, 0x70)},
        {"Jamal", "jamal", "0", "Available", "", false, 0, QColor()},
        {"Kim", "kim", "1", "On my way", "Me: running late x(", false, 2000,
         QColor(0xA0, 0xB0, 0xF0)},
        {"Lena", "lena", "0", "", "Did you get the photos?", false, 4000, QColor()},
    };
    const QString base = QStringLiteral("http://avatars.example/r/");
    for (const Person& p : people) {
        const QString nick = QString::fromUtf8(p.nick);
        const QString user = QString::fromUtf8(p.user);
        const QString display = nick + QStringLiteral(" ( ") + user + QStringLiteral(" )");
        const bool online = QLatin1String(p.status) != QLatin1String("0");
        const QString pic = p.ground.isValid() ? base + user + QStringLiteral(".png")
                                               : base + QStringLiteral("no-avatar2.jpg");
        // Contacts without a colour share the no-avatar2.jpg URL, and nothing is cached for them
        // here.
        if (p.ground.isValid())
            s.imageCache.insert(pic, portrait(p.ground, p.ground.darker(170)));
        // In milliseconds, as is now: Ann's 3 minutes give now - 180000. An empty last gives 0,
        // whatever ago says.
        const qint64 when = *p.last ? now - p.ago * 60000 : 0;
        // The sort key starts with 0 for online and 9 for offline, so "0Kim ( kim )" comes before
        // "9Dave ( dave_k )" although D precedes K. Of the call and text pairs at most one is
        // filled; the other gets 0 and an empty string. For Bob, LastCall is now - 2400000 and
        // LastText is 0, while Frank has 0 in both.
        s.dpclistControl.append(
            ContactRow(user)
                .name(display)
                .status(QLatin1String(p.status))
                .with(cf::Sort, (online ? QStringLiteral("0") : QStringLiteral("9")) + display)
                .with(cf::label, display)
                .with(cf::RName, nick)
                .with(cf::Pic, pic)
                .with(cf::StatusText, QString::fromUtf8(p.statusText))
                .with(cf::LastCall, p.call ? when : qint64(0))
                .with(cf::LastCallText, p.call ? QString::fromUtf8(p.last) : QString(""))
                .with(cf::LastText, p.call ? qint64(0) : when)
                .with(cf::LastTextText, p.call ? QString("") : QString::fromUtf8(p.last)));
    }
}

} // namespace ozlet::test
