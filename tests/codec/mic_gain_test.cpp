/*
 * Checks the step from a 0 to 100 microphone setting to a linear factor, the clamping of gained
 * samples and the peak-based activity level, with no state shared between tests.
 */
#include <QTest>

#include "codec/mic_gain.h"
#include "support/tone_checks.h"

using namespace ozlet;

class MicGainTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // From 25 to 100 the rows fit 12 * (gain - 50) / 50 dB, so 70 gives 12 * 20 / 50 = 4.8.
    // Settings outside 0 to 100 count as the nearer end.
    void gainTable_data() {
        QTest::addColumn<int>("gain");
        QTest::addColumn<double>("db"); // NaN: silent
        QTest::newRow("0 is silent") << 0 << std::nan("");
        QTest::newRow("50 is unity") << 50 << 0.0;
        QTest::newRow("70") << 70 << 4.8;
        QTest::newRow("100 is +12 dB") << 100 << 12.0;
        QTest::newRow("25") << 25 << -6.0;
        QTest::newRow("below the range") << -5 << std::nan("");
        QTest::newRow("above the range") << 130 << 12.0;
    }
    void gainTable() {
        QFETCH(int, gain);
        QFETCH(double, db);
        const double factor = codec::micGainFactor(gain);
        // NaN compares false with everything, so the silent rows need a branch of their own.
        if (std::isnan(db))
            QCOMPARE(factor, 0.0);
        else
            QVERIFY2(std::fabs(test::decibels(factor) - db) < 0.01,
                     qPrintable(QString::number(test::decibels(factor))));
    }

    void gainedSamplesStayInRange() {
        QVector<float> block{0.5f, -0.5f, 0.1f, -0.9f};
        // Full gain is about 3.98: 0.5 would become 1.99 and is held at 1, while 0.1 becomes
        // 0.398.
        codec::applyGain(block, codec::micGainFactor(100));
        QCOMPARE(block, (QVector<float>{1.0f, -1.0f, float(0.1 * std::pow(10.0, 0.6)), -1.0f}));
    }

    void activityIsThePeakTimesAHundred() {
        QCOMPARE(codec::activityLevel({0.1f, -0.25f, 0.2f}), 25.0);
        QCOMPARE(codec::activityLevel({}), 0.0);
        QCOMPARE(codec::activityLevel({3.0f}), 100.0);
    }
};

QTEST_GUILESS_MAIN(MicGainTest)
#include "mic_gain_test.moc"
