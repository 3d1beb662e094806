/*
 * Checks the list of countries and dialling codes that loadcountry puts into the state. One test
 * pins the number and order of the rows, one compares chosen rows field by field at fixed
 * positions, and one loads twice over an existing row to see that the list is replaced. Other code
 * may rely on these positions and texts, so a row added or renamed in the table has to be followed
 * here.
 */
#include <QTest>

#include "model/country_fields.h"
#include "shell/app_state.h"
#include "shell/country_table.h"
#include "support/fake_platform.h"

using namespace ozlet;

class CountryTableTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Comparing neighbours is enough: if every name is strictly smaller than the next, the whole
    // list is sorted and no name occurs twice. The order is by character code, so capitals come
    // before small letters: UK, USA, Uganda.
    void holds215RowsInCodeOrder() {
        FakePlatform fp;
        AppState s(fp.platform());
        loadcountry(s);
        QCOMPARE(s.dpsmsctylist.length(), 215);
        for (int i = 1; i < s.dpsmsctylist.length(); ++i) {
            const QString prev = s.dpsmsctylist.at(i - 1).str(countryfield::data);
            const QString cur = s.dpsmsctylist.at(i).str(countryfield::data);
            QVERIFY2(prev < cur, qPrintable(prev + " / " + cur)); // code-unit order, unique
        }
    }

    void rowsReadAsListed_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("dcode");
        // The label is the name followed by the dialling code in brackets. That holds even when
        // the name has brackets of its own, as in "Korea (South) (82)", so a code cannot be read
        // from the first bracket.
        QTest::newRow("first") << 0 << "Afghanistan"
                               << "Afghanistan (93)"
                               << "93";
        QTest::newRow("dash") << 6 << "Antigua - Barbuda"
                              << "Antigua - Barbuda (1268)"
                              << "1268";
        QTest::newRow("Bahamas") << 13 << "Bahamas"
                                 << "Bahamas (242)"
                                 << "242";
        QTest::newRow("Canada") << 34 << "Canada"
                                << "Canada (1)"
                                << "1";
        QTest::newRow("satellite") << 75 << "Global Mobile Satellite"
                                   << "Global Mobile Satellite (87)"
                                   << "87";
        // Guernsey shares 44 with the UK, as Canada shares 1 with the USA. A dialling code
        // therefore does not identify a row; the name does.
        QTest::newRow("Guernsey") << 82 << "Guernsey"
                                  << "Guernsey (44)"
                                  << "44";
        QTest::newRow("HongKong") << 87 << "HongKong"
                                  << "HongKong (852)"
                                  << "852";
        QTest::newRow("Hungary") << 88 << "Hungary"
                                 << "Hungary (36)"
                                 << "36";
        QTest::newRow("Kenya") << 104 << "Kenya"
                               << "Kenya (254)"
                               << "254";
        QTest::newRow("Korea") << 105 << "Korea (South)"
                               << "Korea (South) (82)"
                               << "82";
        QTest::newRow("Kuwait") << 106 << "Kuwait"
                                << "Kuwait (965)"
                                << "965";
        QTest::newRow("Monaco") << 131 << "Monaco (Kosovo)"
                                << "Monaco (Kosovo) (377)"
                                << "377";
        // The two rows differ in the code inside the name, which keeps the names unique. They sort
        // by the first differing digit, 0 before 2, and not by the size of the number.
        QTest::newRow("Palestine 970") << 150 << "Palestine (+970)"
                                       << "Palestine (+970) (970)"
                                       << "970";
        QTest::newRow("Palestine 9725") << 151 << "Palestine (+9725)"
                                        << "Palestine (+9725) (9725)"
                                        << "9725";
        QTest::newRow("Saipan") << 164 << "Saipan"
                                << "Saipan (670)"
                                << "670";
        QTest::newRow("St. Kitts") << 180 << "St. Kitts And Nevis"
                                   << "St. Kitts And Nevis (1869)"
                                   << "1869";
        QTest::newRow("UK") << 200 << "UK"
                            << "UK (44)"
                            << "44";
        QTest::newRow("USA") << 201 << "USA"
                             << "USA (1)"
                             << "1";
        QTest::newRow("Uganda") << 202 << "Uganda"
                                << "Uganda (256)"
                                << "256";
        QTest::newRow("Zanzibar") << 213 << "Zanzibar"
                                  << "Zanzibar (259)"
                                  << "259";
        // Position 214 is the last of 215 rows, since counting starts at 0.
        QTest::newRow("last") << 214 << "Zimbabwe"
                              << "Zimbabwe (263)"
                              << "263";
    }
    void rowsReadAsListed() {
        QFETCH(int, index);
        QFETCH(QString, data);
        QFETCH(QString, label);
        QFETCH(QString, dcode);
        FakePlatform fp;
        AppState s(fp.platform());
        loadcountry(s);
        const Record row = s.dpsmsctylist.at(index);
        QCOMPARE(row.str(countryfield::data), data);
        QCOMPARE(row.str(countryfield::label), label);
        QCOMPARE(row.str(countryfield::dcode), dcode);
        // Exactly the three fields compared above, so an extra field in a row is noticed too.
        QCOMPARE(row.fieldNames().size(), 3);
    }

    // A later load replaces the list instead of adding to it; bound views hear of it.
    void loadReplacesTheList() {
        FakePlatform fp;
        AppState s(fp.platform());
        // A row that the table does not contain. If loading added to the list, this row would
        // still be found and the length would be more than 215.
        s.dpsmsctylist.append({{countryfield::data, "Atlantis"},
                               {countryfield::label, "Atlantis (0)"},
                               {countryfield::dcode, "0"}});
        int changes = 0;
        // Bound after the row above was appended, so that change is not counted.
        s.dpsmsctylist.bind([&changes] { ++changes; });
        loadcountry(s);
        // The second load starts from a full list; adding would give 430 rows. The count of 2
        // shows that a view hears once per load and not once per row, so it does not redraw 215
        // times.
        loadcountry(s);
        QCOMPARE(s.dpsmsctylist.length(), 215);
        QCOMPARE(s.dpsmsctylist.indexOf(countryfield::data, "Atlantis"), -1);
        QCOMPARE(changes, 2);
    }
};

// The table and the state need no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(CountryTableTest)
#include "country_table_test.moc"
