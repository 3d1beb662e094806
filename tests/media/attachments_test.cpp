/*
 * Drives the attachments screen against a fake server, a fake clock and recorded alerts and sound.
 * The helpers build the server's list as XML, the fixture opens the screen on it, and a test then
 * selects a row and calls the screen's functions directly. Results are read back from the requests
 * the server logged, the alerts shown, the rows in the shared state and the panel itself. A server
 * answer has to be set before the call that makes the screen ask for it. Network replies come
 * through the event loop and need a wait, while playback and flings move when the fake clock is
 * advanced.
 */
#include <QRandomGenerator>
#include <QTest>

#include "calls/progressive_stream.h"
#include "calls/stream_player.h"
#include "codec/speex_codec.h"
#include "media/attachments.h"
#include "media/upload.h"
#include "model/attachment_fields.h"
#include "screens/avmessage_panel.h"
#include "screens/receivefile_panel.h"
#include "shell/main_loop.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "ui/label.h"
#include "ui/list_view.h"
#include "ui/text_input.h"
#include "ui/visibility.h"
#include "widgets/row_paint.h"

#include "support/tone_checks.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

namespace af = attachfield;

// Opening the screen asks for this once and a refresh asks again, so a count of two requests means
// one reload took place.
const QString kList = QStringLiteral("getavmessages.php");
// The t parameter picks the action: playing an unread message sends R, deleting one sends D.
const QString kMark = QStringLiteral("updavmessage.php");

// The values go into the XML unescaped, so a caller must escape them: the id 5&t=D is passed as
// "5&amp;t=D". Filling all four places with a single arg call keeps a %1 inside a value from being
// replaced in turn.
QString rec(const QString& id, const QString& type, const QString& status,
            const QString& message = QString()) {
    return QStringLiteral("<avrec id=\"%1\" type=\"%2\" from=\"bob\" status=\"%3\" "
                          "date=\"5 Dec 09:05\" message=\"%4\"/>")
        .arg(id, type, status, message);
}
QString answer(const QStringList& recs) {
    return QStringLiteral("<avrecs>") + recs.join(QString()) + QStringLiteral("</avrecs>");
}

// A voice message as the server keeps it: an FLV of Speex frames carrying one tone.
QByteArray speexToneFlv(double hz, int frames) {
    // Appends the lowest bytes of v, highest first: be(out, 11, 3) gives 00 00 0B. Higher bits
    // that do not fit are dropped without notice.
    const auto be = [](QByteArray& out, quint32 v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i)
            out.append(char((v >> (8 * i)) & 0xff));
    };
    // FLV signature, version 1 and the flag for audio without video. The next two lines add the
    // header's own length of 9 and a previous-tag size of 0, which must stand before the first
    // tag.
    QByteArray flv("FLV\x01\x04", 5);
    be(flv, 9, 4);
    be(flv, 0, 4);
    codec::SpeexEncoder encoder;
    for (int i = 0; i < frames; ++i) {
        // The tag byte in front tells the reader the data is Speex. The sample offset grows by one
        // frame per turn, so the sine goes on where the last frame ended instead of restarting at
        // each joint.
        const QByteArray data = codec::SpeexAudioTag +
                                encoder.encode(sine(hz, codec::SpeexRate, codec::SpeexFrameSamples,
                                                    0.5, i * codec::SpeexFrameSamples));
        const quint32 ts = quint32(i * codec::SpeexFrameMs);
        // Tag type 8 is audio. The data size that follows counts the Speex tag byte too, as it is
        // taken after that byte was put in front.
        flv.append(char(8));
        be(flv, quint32(data.size()), 3);
        // FLV splits the timestamp: the low 24 bits come first and the top 8 bits follow in a byte
        // of their own, so 0x01020304 is stored as 02 03 04 01.
        be(flv, ts & 0xffffff, 3);
        flv.append(char(ts >> 24));
        // The stream id, zero in FLV files.
        be(flv, 0, 3);
        flv.append(data);
        // Each tag is followed by its full size, the 11 header bytes plus the data, and this count
        // must match or a reader that checks it loses its place.
        be(flv, quint32(11 + data.size()), 4);
    }
    return flv;
}

// Builds the file screens and the attachments screen on top of the chat state. The time zone is
// pinned so that the raw query of the list request can be compared byte for byte.
struct AttachmentsFixture : ChatFixture {
    AttachmentsFixture() {
        setStartupTexts(s);
        setupFileScreens(s);
        setupavmessage(s);
        s.timezone = QStringLiteral("+01:00");
    }
    AvmessagePanel* p() const { return s.avmessageTab; }
    // Oldest first. Tests take last() of the result, which needs at least one alert to have been
    // shown.
    QStringList shownTexts() const {
        QStringList out;
        for (const auto& a : fp.alerts.shown)
            out.append(a.alert.text);
        return out;
    }
    // Keeps the order and any duplicates of the query's parameters, so comparing with a list also
    // catches a parameter that moved or was sent twice.
    QStringList names(const FakeRequest& r) const {
        QStringList out;
        for (const auto& [n, v] : r.query)
            out.append(n);
        return out;
    }
    // Opens the screen on a list answer and waits for its rows.
    void openWith(const QStringList& recs) {
        server.answer(kList, answer(recs));
        openavmessages(s);
        // With no records this condition may hold before any answer is in, which is why the test
        // for the empty list sets its answer and waits by itself.
        QVERIFY(QTest::qWaitFor([&] { return s.dpavlist.length() == recs.size(); }, 5000));
    }
};

} // namespace

class AttachmentsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every type is paired with both statuses: the type decides the word and the icon's family,
    // the status only the icon's ending.
    void rowsShowKindSenderAndIcon_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("icon");
        QTest::newRow("A U") << "A"
                             << "U"
                             << "Audio"
                             << "voicemessageunread";
        QTest::newRow("A R") << "A"
                             << "R"
                             << "Audio"
                             << "voicemessageread";
        QTest::newRow("V U") << "V"
                             << "U"
                             << "Video"
                             << "videomessageunread";
        QTest::newRow("V R") << "V"
                             << "R"
                             << "Video"
                             << "videomessageread";
        QTest::newRow("F U") << "F"
                             << "U"
                             << "File"
                             << "filerecunread";
        QTest::newRow("F R") << "F"
                             << "R"
                             << "File"
                             << "filerecread";
    }
    void rowsShowKindSenderAndIcon() {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, word);
        QFETCH(QString, icon);
        AttachmentsFixture f;
        f.openWith({rec(QStringLiteral("9"), type, status)});
        const Record row = f.s.dpavlist.at(0);
        // For the first row this is "5 Dec 09:05", a line break, five spaces and "Audio from bob".
        QCOMPARE(row.str(af::label), QStringLiteral("5 Dec 09:05\n     ") + word + " from bob");
        QCOMPARE(row.str(af::icon), icon);
        QCOMPARE(row.str(af::data), QStringLiteral("9"));
        QVERIFY(ui::isShown(f.p()));
        const FakeRequest r = f.server.requestsTo(kList).first();
        QCOMPARE(f.names(r), (QStringList{"u", "p", "t", "tz"}));
        QCOMPARE(r.queryValue(QStringLiteral("t")), QStringLiteral("ALL"));
        // The time zone's bytes arrive as they stand.
        QVERIFY(r.rawQuery.endsWith(QByteArrayLiteral("&t=ALL&tz=+01:00")));
    }

    void noRecordsClosesTheScreen() {
        AttachmentsFixture f;
        f.server.answer(kList, QStringLiteral("<avrecs></avrecs>"));
        openavmessages(f.s);
        // The screen closes only once the empty answer has arrived, so the alert is looked at
        // after this wait.
        QTRY_VERIFY(!ui::isShown(f.p()));
        QCOMPARE(f.fp.alerts.shown.size(), 1);
        QCOMPARE(f.fp.alerts.shown.first().alert.text,
                 QStringLiteral("You have no audio-video or file attachment messages."));
        QCOMPARE(f.fp.alerts.shown.first().alert.title, QStringLiteral("Attachments"));
    }

    void brokenAnswersNeverCrash_data() {
        QTest::addColumn<QString>("text");
        // The upper bound is exclusive, so the characters run from 1 to 0xD7FE: no zero and no
        // surrogates, and every string is valid UTF-16 that is simply not a record list.
        QString random;
        for (int i = 0; i < 500; ++i)
            random.append(QChar(ushort(QRandomGenerator::global()->bounded(1, 0xD7FF))));
        QTest::newRow("random") << random;
        // Seventy characters end inside the first record, right after the 09:05 of its date and
        // before the closing quote, so not even one record is complete.
        QTest::newRow("cut off") << answer({rec("1", "A", "U"), rec("2", "V", "R")}).left(70);
    }
    // Hands the text straight to the answer handler, first before the panel is shown by the test
    // and then after it. The last alert must be the network error, and the panel must stay open,
    // unlike after a valid empty list.
    void brokenAnswersNeverCrash() {
        QFETCH(QString, text);
        AttachmentsFixture f;
        gotavmessages(f.s, text);
        ui::show(f.p());
        gotavmessages(f.s, text);
        QCOMPARE(f.shownTexts().last(), f.s.errornetwork);
        QVERIFY(ui::isShown(f.p()));
    }

    void playingAnUnreadMessageMarksItRead() {
        AttachmentsFixture f;
        // The second id reads 5&t=D once the XML is decoded. Put into a query unencoded, it would
        // bring its own t=D, the value that deletes a message.
        f.openWith({rec("3", "F", "R"), rec("5&amp;t=D", "A", "U")});
        f.server.answer(kMark, QStringLiteral("1"));
        // From here on the list reports the message as read, so the new icon below can only come
        // from a reload.
        f.server.answer(kList, answer({rec("3", "F", "R"), rec("5&amp;t=D", "A", "R")}));
        f.p()->avlist->setSelectedIndex(1);
        playavmessageBut(f.s);
        QVERIFY(f.s.playingavmessage);
        QVERIFY(f.s.AVPlayNS != nullptr);
        // The & and = of the id must arrive as %26 and %3D, or the server would see a shorter name
        // and a further parameter.
        QVERIFY(f.s.AVPlayNS->url().endsWith(QStringLiteral("getmessage.php?mname=5%26t%3DD.flv")));
        // One request from opening the screen and one from the reload after the mark.
        QTRY_COMPARE(f.server.requestsTo(kList).size(), 2);
        QTRY_COMPARE(f.s.dpavlist.at(1).str(af::icon), QStringLiteral("voicemessageread"));
        // The reload replaces the rows but must keep the user's selection.
        QCOMPARE(f.p()->avlist->selectedIndex(), 1);
        const QList<FakeRequest> marks = f.server.requestsTo(kMark);
        QCOMPARE(marks.size(), 1);
        QCOMPARE(f.names(marks.first()), (QStringList{"u", "p", "at", "wu", "id", "t"}));
        QCOMPARE(marks.first().queryValue(QStringLiteral("id")), QStringLiteral("5&t=D"));
        QCOMPARE(marks.first().queryValue(QStringLiteral("t")), QStringLiteral("R"));
        // Play while playing does nothing; Stop ends it; Stop again does nothing.
        playavmessageBut(f.s);
        QCOMPARE(f.server.requestsTo(kMark).size(), 1);
        stopavmessage(f.s);
        QVERIFY(!f.s.playingavmessage);
        QVERIFY(f.s.AVPlayNS == nullptr);
        stopavmessage(f.s);
        closeavmessage(f.s);
        QVERIFY(!ui::isShown(f.p()));
    }

    // The message's sound reaches the sound output at its rate; Stop closes the output.
    void aPlayedMessageIsHeard() {
        AttachmentsFixture f;
        f.openWith({rec("7", "A", "R")});
        FakeReply flv;
        // Fifty frames make about one second of sound.
        flv.body = speexToneFlv(700, 50);
        flv.contentType = QByteArrayLiteral("video/x-flv");
        f.server.enqueue(QStringLiteral("getmessage.php"), flv);
        f.p()->avlist->setSelectedIndex(0);
        playavmessageBut(f.s);
        QVERIFY(f.s.AVPlayNS != nullptr);
        // The download runs in real time while playback follows the fake clock, so the clock must
        // not move before some sound has arrived.
        QVERIFY(QTest::qWaitFor([&] { return f.s.AVPlayNS->queuedBytes() > 0; }, 5000));
        // Runs past the second of sound to leave room for a delayed start. Waiting for the decoder
        // after each tick keeps the fake clock from outrunning it, which would leave gaps in the
        // output.
        for (int t = 0; t < 1300; t += ProgressiveStream::TickMs) {
            f.fp.clock.advance(ProgressiveStream::TickMs);
            QVERIFY(QTest::qWaitFor([&] { return !f.s.avPlayer->decoding(); }, 5000));
            QCoreApplication::processEvents();
        }
        QCOMPARE(f.fp.audio.streams.size(), 1);
        // Held here so that its closed flag can still be read after Stop.
        const auto out = f.fp.audio.streams.first();
        QCOMPARE(out->rate, f.fp.audio.rate);
        const QVector<float> heard = out->samples;
        // Nearly the whole second, and the tone stands well above its neighbourhood.
        QVERIFY2(heard.size() > f.fp.audio.rate * 9 / 10,
                 qPrintable(QString::number(heard.size())));
        // A sine of amplitude 0.5 has an rms of about 0.35, so 0.1 allows for loss in the codec
        // but fails on silence.
        QVERIFY(rms(heard) > 0.1);
        // 1400 Hz is the octave of the tone. Noise or heavy distortion would raise it and close
        // the gap.
        QVERIFY(decibels(goertzel(heard, 700, out->rate) / goertzel(heard, 1400, out->rate)) > 20);
        stopavmessage(f.s);
        QVERIFY(out->closed);
    }

    void theSelectedRowShowsTheHighlight() {
        AttachmentsFixture f;
        f.openWith({rec("5", "A", "R"), rec("6", "V", "U")});
        f.p()->avlist->setSelectedIndex(1);
        const QImage shown = f.p()->grab(f.p()->avlist->geometry()).toImage();
        // Right of the text, where only the row's skin is drawn.
        const int x = shown.width() - 4;
        // The middle of row k lies at RowHeight * (2k + 1) / 2, which gives 1/2 for the unselected
        // row 0 and 3/2 for the selected row 1. This holds while the list is not scrolled.
        QCOMPARE(shown.pixelColor(x, AvmessagePanel::RowHeight / 2), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(x, AvmessagePanel::RowHeight * 3 / 2), RowTintColor);
    }

    void theTickStopsOnlyAfterTheMetadata() {
        AttachmentsFixture f;
        f.openWith({rec("5", "A", "R")});
        f.p()->avlist->setSelectedIndex(0);
        playavmessageBut(f.s);
        QVERIFY(f.s.playingavmessage);
        f.s.messageduration = 12; // left from an earlier message
        blinker(f.s);
        // The old 12 must not show: until the metadata flag is set, the duration counts as 0 and
        // does not end playback either.
        QCOMPARE(f.p()->counter->text(), QStringLiteral("0/0 s"));
        QVERIFY(f.s.playingavmessage);
        // This message's metadata gives its duration; the play time has reached it.
        f.s.avmessageHasDuration = true;
        // With a duration of 0 the play time of 0 has already reached the end, so no sound and no
        // clock are needed to see the stop.
        f.s.messageduration = 0;
        blinker(f.s);
        QVERIFY(!f.s.playingavmessage);
    }

    // Opening selects no row, so the first Play can only show the hint. The second has a row
    // selected and is refused because of the call alone.
    void noRowOrACallRefusesPlay() {
        AttachmentsFixture f;
        f.openWith({rec("5", "V", "U")});
        playavmessageBut(f.s);
        QCOMPARE(f.shownTexts().last(),
                 QStringLiteral("Select Audio-Video Message to Play or File to open/download."));
        f.p()->avlist->setSelectedIndex(0);
        f.s.injjcall = true;
        playavmessageBut(f.s);
        QVERIFY(!f.s.playingavmessage);
    }

    void playOnAFileOpensTheWindow() {
        AttachmentsFixture f;
        const QUrl up(f.s.uploadurl);
        const QString path =
            up.host() + ":" + QString::number(up.port()) + "/client/getmedia.php?mname=x.pdf";
        // The record's message holds parts divided by "||", and the path is the third. It must end
        // up in receivefile unchanged, without a scheme.
        f.openWith({rec("8", "F", "U", "note||old||" + path)});
        f.p()->avlist->setSelectedIndex(0);
        playavmessageBut(f.s);
        QVERIFY(ui::isShown(f.s.receivefileTab));
        QCOMPARE(f.s.receivefile, path);
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updfilerec.php")).size(), 1);
        const FakeRequest r = f.server.requestsTo(QStringLiteral("updfilerec.php")).first();
        // The same script serves opening and deleting a file: dfile is F here and T when the
        // record is deleted.
        QCOMPARE(r.formValue(QStringLiteral("dfile")), QStringLiteral("F"));
        QCOMPARE(r.formValue(QStringLiteral("id")), QStringLiteral("8"));
    }

    // The word errornetwork in the last column stands for the text held in the state, which is not
    // available while the table is built. The test swaps it in before comparing.
    void deleting_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reply"); // "" for a transport error
        QTest::addColumn<QString>("shown");
        QTest::newRow("A 1") << "A"
                             << "1"
                             << "Message deleted.";
        QTest::newRow("A 0") << "A"
                             << "0"
                             << "errornetwork";
        QTest::newRow("V error") << "V"
                                 << ""
                                 << "errornetwork";
        QTest::newRow("F") << "F"
                           << ""
                           << "";
    }
    void deleting() {
        QFETCH(QString, type);
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        AttachmentsFixture f;
        f.openWith({rec("4", type, "R")});
        if (reply.isEmpty())
            f.server.fail(kMark, 500);
        else
            f.server.answer(kMark, reply);
        f.server.answer(kList, answer({rec("4", type, "R")}));
        f.p()->avlist->setSelectedIndex(0);
        const int before = f.fp.alerts.shown.size();
        deleteavmessage(f.s);
        // A file record takes another path: its own script gets the delete, the list is loaded
        // again and the message script is not asked at all. The reply and shown columns are
        // therefore empty for it.
        if (type == QLatin1String("F")) {
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("updfilerec.php")).size(), 1);
            QCOMPARE(f.server.requestsTo(QStringLiteral("updfilerec.php"))
                         .first()
                         .formValue(QStringLiteral("dfile")),
                     QStringLiteral("T"));
            QTRY_COMPARE(f.server.requestsTo(kList).size(), 2);
            QCOMPARE(f.server.requestsTo(kMark).size(), 0);
            return;
        }
        QTRY_COMPARE(f.fp.alerts.shown.size(), before + 1);
        QCOMPARE(f.shownTexts().last(),
                 shown == QLatin1String("errornetwork") ? f.s.errornetwork : shown);
        QCOMPARE(f.server.requestsTo(kMark).first().queryValue(QStringLiteral("t")),
                 QStringLiteral("D"));
        // Only the answer 1 counts as deleted and reloads the list, making two requests. After a 0
        // or a failed request the list from the opening stays.
        if (reply == QLatin1String("1"))
            QTRY_COMPARE(f.server.requestsTo(kList).size(), 2);
        else
            QCOMPARE(f.server.requestsTo(kList).size(), 1);
    }

    void flingsRestWithinTheRows_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<double>("rest");
        // The expected rest is capped by the list's own maximum before comparing, so 1000 stands
        // for the end whenever the rows allow less scrolling than that.
        QTest::newRow("past the end") << 600.0 << 100.0 << 1000.0;
        QTest::newRow("above the top") << 100.0 << 700.0 << 0.0;
    }
    void flingsRestWithinTheRows() {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(double, rest);
        AttachmentsFixture f;
        f.s.swipefactorlist = 3;
        QStringList recs;
        for (int i = 0; i < 10; ++i)
            recs.append(rec(QString::number(i), QStringLiteral("A"), QStringLiteral("R")));
        f.openWith(recs);
        // The finger goes from the start over the midpoint to the end, for instance 600, 350, 100.
        // Moving up scrolls towards the last row, moving down towards the first.
        avlistTouchBegin(f.s, from);
        avlistTouchMove(f.s, (from + to) / 2);
        avlistTouchMove(f.s, to);
        avlistTouchEnd(f.s);
        // The list glides on after the finger is lifted, so its place is read only once the clock
        // has run past the glide.
        f.fp.clock.advance(1100);
        QCOMPARE(f.p()->avlist->scrollPosition(),
                 std::min(rest, f.p()->avlist->maxScrollPosition()));
        // The keys no longer move the list: the focus went to the screen's empty field.
        QCOMPARE(f.p()->focusWidget(), f.p()->avTxt);
    }
};

QTEST_MAIN(AttachmentsTest)
#include "attachments_test.moc"
