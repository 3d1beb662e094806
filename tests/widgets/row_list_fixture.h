#pragma once

#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>

#include "shell/app_state.h"
#include "support/contacts_fixture.h"
#include "support/finger.h"

namespace ozlet::test {

// A logged-in app on the manual clock with a touch list of the given kind in a shown panel;
// presses go to the list as mouse events.
template <typename List> struct RowListFixture : ContactsFixture {
    QWidget panel;
    RecordList records;
    std::unique_ptr<List> list;

    RowListFixture() { panel.resize(480, 800); }
    ~RowListFixture() {
        if (list)
            list->destroy();
    }

    void build(int height = 625) {
        list = std::make_unique<List>(s, 480, height, 90, records);
        // A list that reports through a hook reports to the test.
        if constexpr (requires { list->onSelect; })
            list->onSelect = [this](AppState&, auto index, auto x, auto y) {
                heard.append({QString::number(index), QString::number(x), QString::number(y)});
            };
        list->placeIn(&panel, 0, 0);
        panel.show();
        list->grab(); // paints the rows in view
    }
    auto* row(int i) const { return list->item(i); }

    // A finger's press and release; mouseClick is the desktop mouse's.
    void press(int x, int y) { fingerPress(list.get(), QPoint(x, y)); }
    void release(int x, int y) { fingerRelease(list.get(), QPoint(x, y)); }
    void mousePress(int x, int y) {
        QTest::mousePress(list.get(), Qt::LeftButton, {}, QPoint(x, y));
    }
    void mouseRelease(int x, int y) {
        QTest::mouseRelease(list.get(), Qt::LeftButton, {}, QPoint(x, y));
    }
    // A press on the first row held for ms on the manual clock, then lifted where it began.
    void hold(int x, int y, int ms) {
        press(x, y);
        fp.clock.advance(ms);
        release(x, y);
    }
    QImage shot() { return list->grab().toImage(); }

    // What the rows reported (or a stub heard): each call as its arguments.
    QList<QStringList> heard;
    QList<QStringList> reports(const QString& handler) const {
        if constexpr (requires { list->onSelect; })
            return heard;
        QList<QStringList> out;
        for (const PendingCall& c : s.pending.calls(handler))
            out.append(c.args);
        return out;
    }
};

// Pixels in the box that are not white.
inline int inkIn(const QImage& image, const QRect& box) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                ++n;
    return n;
}

} // namespace ozlet::test
