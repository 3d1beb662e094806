/*
 * Builds every kind of scrolling list over forty blank records, gives each the same scripted drag
 * on a manual clock, and compares where the flings come to rest. One test checks the parameters of
 * each kind and holds it against a plain list with the same numbers; the other sets the contact,
 * phone and chat lists side by side. All of it rests on flingAfterTheDrag repeating the same moves
 * at the same times.
 */
#include <QTest>
#include <cmath>
#include <functional>
#include <memory>

#include "support/contacts_fixture.h"
#include "support/manual_clock.h"
#include "ui/screen_panel.h"
#include "widgets/contact_row.h"
#include "widgets/group_rows.h"
#include "widgets/phone_search_rows.h"
#include "widgets/picker_rows.h"
#include "widgets/plain_row.h"
#include "widgets/recents_rows.h"
#include "widgets/sms_invite_row.h"

using namespace ozlet;

namespace {

// Forty rows of 90 make 3600 px of content in a 626 px window, so there is room to fling.
constexpr int ListH = 626;
constexpr int RowH = 90;

using MakeList = std::function<std::unique_ptr<ScrollListBase>(AppState&, const RecordList&)>;

// Hides the difference between the constructors: a list that takes a selection callback gets an
// empty one, the others none. The choice has to be made at compile time, because the call that
// does not fit the type would not compile.
template <typename List> MakeList make() {
    return [](AppState& s, const RecordList& records) -> std::unique_ptr<ScrollListBase> {
        if constexpr (std::is_constructible_v<List, AppState&, int, int, int, const RecordList&,
                                              RowSelected>)
            return std::make_unique<List>(s, 480, ListH, RowH, records, RowSelected{});
        else
            return std::make_unique<List>(s, 480, ListH, RowH, records);
    };
}

RecordList blankRecords(int count) {
    RecordList list;
    for (int i = 0; i < count; ++i)
        list.append(Record{});
    return list;
}

// The same drag on any list: 100 px up over 60 ms in three moves, then the release; returns
// where the fling brings the content to rest.
double flingAfterTheDrag(QWidget* list, ScrollListBase& base, ManualClock& clock) {
    QTest::mousePress(list, Qt::LeftButton, {}, QPoint(240, 400));
    for (int y : {367, 333, 300}) {
        // The clock goes on before each move, so the moves have different times and give a speed:
        // 100 px in 60 ms, about 1.7 px per ms.
        clock.advance(20);
        QTest::mouseMove(list, QPoint(240, y));
    }
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(240, 300));
    // At most 200 frames, 3.2 s, so a fling that never ended would fail the comparison instead of
    // hanging the test.
    for (int i = 0; i < 200 && base.isFlinging(); ++i)
        clock.advance(16);
    return base.contentY();
}

} // namespace

// Lets the factory travel through QVariant as a test column; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(MakeList)

class ListParamsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each list takes its hold delay and fling factor from the one table, and flings as far as
    // any list with that factor does after the same drag.
    void everyListKind_data() {
        QTest::addColumn<MakeList>("makeList");
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("contactList");
        // The contact list is the one kind with the contactList flag, and shares its factor of 4
        // with the phone list.
        QTest::newRow("contacts") << make<ScrollList>() << 150 << 4.0 << true;
        QTest::newRow("phone") << make<ScrollListPhone>() << 50 << 4.0 << false;
        QTest::newRow("search") << make<ScrollListSearch>() << 400 << 1.0 << false;
        QTest::newRow("groups") << make<ScrollListGroups>() << 200 << 1.0 << false;
        QTest::newRow("group members") << make<ScrollListGroupsManage>() << 200 << 1.0 << false;
        QTest::newRow("chats") << make<ScrollListChats>() << 200 << 1.0 << false;
        QTest::newRow("calls") << make<ScrollListCalls>() << 200 << 1.0 << false;
        QTest::newRow("log messages") << make<ScrollListMessages>() << 200 << 1.0 << false;
        QTest::newRow("SMS invitations") << make<ScrollListSMSInvite>() << 200 << 1.0 << false;
    }
    void everyListKind() {
        QFETCH(MakeList, makeList);
        QFETCH(int, holdMs);
        QFETCH(double, factor);
        QFETCH(bool, contactList);
        test::ContactsFixture f;
        QWidget panel;
        panel.resize(480, 800);
        std::unique_ptr<ScrollListBase> list = makeList(f.s, blankRecords(40));
        QCOMPARE(list->params().holdDelayMs, holdMs);
        QCOMPARE(list->params().flingFactor, factor);
        QCOMPARE(list->params().contactList, contactList);
        list->placeIn(&panel, 0, 78);
        panel.show();
        const double rest = flingAfterTheDrag(list.get(), *list, f.fp.clock);
        // Ended before the plain list is dragged, since both run on the same clock.
        list->destroy();

        // A plain list of the same size and factor, dragged alike.
        ui::ScreenPanel plainPanel(QStringLiteral("plain"));
        RecordList plainRecords = blankRecords(40);
        // The flag is false here even for the contact list, so equal rests also show that it does
        // not change the fling.
        PlainScrollList plain(f.fp.clock, f.fp.clock, 480, ListH, RowH, plainRecords,
                              QStringLiteral("label"), ListParams{holdMs, factor, false});
        plain.placeIn(&plainPanel, 0, 78);
        plainPanel.show();
        const double plainRest = flingAfterTheDrag(&plain, plain, f.fp.clock);
        plain.destroy();
        // The drag alone moves the content to -100; anything beyond that is the fling's.
        QVERIFY(rest < -100);
        QCOMPARE(rest, plainRest);
    }

    // The contact list and the phone list fling alike; a factor-1 list stops much sooner.
    void theContactAndPhoneListsFlingAlike() {
        test::ContactsFixture f;
        QWidget panel;
        panel.resize(480, 800);
        panel.show();
        QList<double> rests;
        // The chat list stands for the kinds with factor 1.
        for (const MakeList& makeList :
             {make<ScrollList>(), make<ScrollListPhone>(), make<ScrollListChats>()}) {
            std::unique_ptr<ScrollListBase> list = makeList(f.s, blankRecords(40));
            list->placeIn(&panel, 0, 78);
            rests.append(flingAfterTheDrag(list.get(), *list, f.fp.clock));
            list->destroy();
        }
        QCOMPARE(rests.at(0), rests.at(1));
        // Adding 100 takes the drag out and leaves the fling's own distance: a rest at -900, for
        // example, would be a fling of 800, and the chat list would have to stay under 400.
        QVERIFY2(std::abs(rests.at(2) + 100) < std::abs(rests.at(0) + 100) / 2,
                 qPrintable(QStringLiteral("%1 %2").arg(rests.at(0)).arg(rests.at(2))));
    }
};

QTEST_MAIN(ListParamsTest)
#include "list_params_test.moc"
