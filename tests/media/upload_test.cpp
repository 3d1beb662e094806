/*
 * Runs uploads end to end: a fake picker hands over a local file, the upload goes to a fake
 * operator server, and the tests read the multipart form, the message that announces the file and
 * the texts on screen. The usual order is to choose the target through s.sendfiletype or
 * loadSendFile, call getfiletosend, getvideotosend or takemediatosend to open a picker, and then
 * let pick() supply the path, which starts the upload. The clock is fixed, so file names built
 * from user, peer and time can be written out in full. Tests that expect no upload send a probe
 * request first, and many tests end by checking that the temporary folders are gone.
 */
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkReply>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "media/upload.h"
#include "media/upload_request.h"
#include "media/voice_recorder.h"
#include "messaging/chat_bubbles.h"
#include "screens/group_chat_panel.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/profile_panel.h"
#include "screens/sendfile_panel.h"
#include "shell/texts.h"
#include "support/chat_fixture.h"
#include "support/probes.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/visibility.h"

using namespace ozlet;
using namespace ozlet::test;

namespace {

// 5 March, 09:07:03 local time: the stamp is "2026" "2" "5" "9" "7" "3".
const QDateTime kWhen(QDate(2026, 3, 5), QTime(9, 7, 3));
// The month counts from zero, so March is 2, and no part is padded: 2026, 2, 5, 9, 7, 3 join to
// 202625973.
const QString kStamp = QStringLiteral("202625973");

// "me" on the fake operator server with a chat open with alice, every window set up, and a
// folder of media to pick from.
struct UploadFixture : ChatFixture {
    // Deleted together with its files when the fixture goes, so picked paths are valid only within
    // one test.
    QTemporaryDir media;

    UploadFixture() {
        setStartupTexts(s);
        setupFileScreens(s);
        // File names and the date field come from this clock, so it has to be set before a file is
        // picked.
        fp.clock.setNow(kWhen);
        s.IMTab->show();
    }

    QString picture(const QString& name, const QImage& image) {
        const QString path = media.filePath(name);
        // No format is passed, so QImage picks the encoder from the extension in the name.
        image.save(path);
        return path;
    }
    // The 24 by 16 size matters: the chat bubble test recognises this picture by it.
    QString plainPicture() {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(QColor(20, 120, 200));
        return picture(QStringLiteral("pick.png"), image);
    }
    // Writes size bytes of filler in blocks of 1 MiB, so large files never sit in memory whole.
    // For 5000 the first write takes all 5000 bytes and left drops below zero; 31,000,000 takes 29
    // full blocks and a last one of 591,296 bytes. The content is no real video, so tests can use
    // it only where the bytes are passed on undecoded.
    QString file(const QString& name, qint64 size) {
        const QString path = media.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QByteArray block(1 << 20, 'v');
        for (qint64 left = size; left > 0; left -= block.size())
            f.write(block.constData(), qMin<qint64>(left, block.size()));
        return path;
    }

    // The uploads that reached the server, and one of them once it is in.
    QList<FakeRequest> uploads() const {
        QList<FakeRequest> out;
        for (const FakeRequest& r : server.requests()) {
            // Only uploads have multipart parts, so announcements such as sendim.php and the probe
            // request are left out.
            if (!r.parts.isEmpty())
                out.append(r);
        }
        return out;
    }
    bool waitForUploads(int n) {
        // Accepts more than n uploads, so a test that needs an exact number compares
        // uploads().size() afterwards.
        return QTest::qWaitFor([&] { return uploads().size() >= n; }, 10000);
    }
    // Nothing is left in the uploads' temporary folders.
    bool noTemporaryFolders() const {
        const QDir root(
            fp.files.absolutePath(FileStore::Root::AppStorage, QStringLiteral("Quomar/tmp")));
        // A folder that does not exist gives an empty list too, so this also holds when no upload
        // has created one.
        return root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
    }
    // Gives an empty string when nothing was shown, which lets a test compare with QString() to
    // prove that no alert appeared.
    QString lastAlert() const { return alerts.last() ? alerts.last()->alert.text : QString(); }
};

// A request after the one that did not happen: once the server has it, an upload started
// before it would have arrived too.
bool probeLoopback(FakeOperatorServer& server, QNetworkAccessManager& network) {
    // Any later request raises the count, the probe or a late upload. Either way the caller must
    // still check uploads(), where an unwanted upload would show.
    const int before = server.requestCount();
    QNetworkReply* reply =
        network.get(QNetworkRequest(QUrl(server.url(QStringLiteral("probe.php")))));
    const bool seen = QTest::qWaitFor([&] { return server.requestCount() > before; }, 5000);
    // Only the arrival at the server matters, so the answer is dropped. The reply is freed through
    // the event loop, as Qt asks for network replies.
    reply->abort();
    reply->deleteLater();
    return seen;
}

QString closedPortUrl() {
    // Ends in a slash because the caller appends "client/" to it.
    return QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
}

// Builds the bytes an upload is expected to contain. JPEG has no transparency, so the picture is
// painted on an opaque white ground first. The same encoder with the same quality and pixels gives
// the same bytes, which lets tests compare the whole upload and not just its look.
QByteArray jpegOnWhite(const QImage& picture, int quality) {
    QImage ground(picture.size(), QImage::Format_RGB32);
    ground.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so the image is no longer being
    // painted on when it is saved.
    QPainter(&ground).drawImage(0, 0, picture);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    ground.save(&buffer, "JPEG", quality);
    return out;
}

// Lets two lists of field names be compared without regard to order.
QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

} // namespace

class UploadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each path sends its script, variables and file part.
    void eachPathSendsItsForm_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("how"); // gallery, camera-picture, camera-video, video
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("values"); // name=value pairs checked
        QTest::addColumn<QString>("fileName");
        // The fields shared by pictures from the gallery and by camera videos. Some targets add to
        // them: GROUP adds gid, and camera videos for GROUP and AVMESSAGE add at.
        const QStringList gallery{"date", "user", "epwd", "v", "wu", "type", "wuv", "ver"};
        // The file name is user, peer, IMG, stamp and extension: "me" + "bob" + "IMG" +
        // "202625973" + ".jpg". The form gives wuv as empty for bob, while the IM row for alice
        // sends 5341.
        QTest::newRow("FILE gallery")
            << "FILE"
            << "gallery"
            << "uploadfile.php" << gallery
            << QStringList{"wu=bob", "type=files", "wuv=", "ver=0", "v=5341", "user=me"}
            << "mebobIMG" + kStamp + ".jpg";
        // The form names "Avatar" as the recipient, but the file name is built with alice, the
        // peer of the open chat.
        QTest::newRow("AVATAR gallery")
            << "AVATAR"
            << "gallery"
            << "uploadpic.php" << gallery << QStringList{"wu=Avatar", "type=files", "wuv=", "ver=0"}
            << "mealiceIMG" + kStamp + ".jpg";
        QTest::newRow("IM gallery") << "IM"
                                    << "gallery"
                                    << "sharefile.php" << gallery
                                    << QStringList{"wu=alice", "type=imfile", "wuv=5341", "ver=0"}
                                    << "mealiceIMG" + kStamp + ".jpg";
        // A group upload leaves wu empty and identifies the group through gid. In the file name
        // GRP-77 takes the place of the peer.
        QTest::newRow("GROUP gallery") << "GROUP"
                                       << "gallery"
                                       << "sharefilegroup.php" << gallery + QStringList{"gid"}
                                       << QStringList{"wu=", "type=PICTURE", "gid=77", "ver=0"}
                                       << "meGRP-77IMG" + kStamp + ".jpg";
        // The at field must be present but empty for a group, while the AVMESSAGE row expects V in
        // it.
        QTest::newRow("GROUP camera video")
            << "GROUP"
            << "camera-video"
            << "sharefilegroup.php" << gallery + QStringList{"gid", "at"}
            << QStringList{"type=VIDEO", "at=", "gid=77"} << "meGRP-77IMG" + kStamp + ".mp4";
        QTest::newRow("AVMESSAGE camera video")
            << "AVMESSAGE"
            << "camera-video"
            << "moveavmessage2.php" << gallery + QStringList{"at"}
            << QStringList{"wu=bob", "type=files", "at=V"} << "mebobIMG" + kStamp + ".mp4";
        // A video picked from storage also sends fname, which repeats the name of the file part; a
        // camera video does not.
        const QStringList video{"date", "user", "epwd", "v", "fname", "ver", "wu", "type", "wuv"};
        QTest::newRow("FILE picked video")
            << "FILE"
            << "video"
            << "uploadfile.php" << video
            << QStringList{"wu=bob", "type=files", "wuv=", "fname=mebobIMG" + kStamp + ".mp4"}
            << "mebobIMG" + kStamp + ".mp4";
        QTest::newRow("IM picked video")
            << "IM"
            << "video"
            << "sharefile.php" << video << QStringList{"wu=alice", "type=imfile", "wuv=5341"}
            << "mealiceIMG" + kStamp + ".mp4";
    }
    void eachPathSendsItsForm() {
        QFETCH(QString, target);
        QFETCH(QString, how);
        QFETCH(QString, script);
        QFETCH(QStringList, names);
        QFETCH(QStringList, values);
        QFETCH(QString, fileName);
        UploadFixture f;
        // The group id is filled in for every row, and the recipient too, so a target that reads
        // the wrong field shows up as a wrong name or a wrong wu.
        f.s.groupPostTab->gid->setText(QStringLiteral("77"));
        f.s.sendfileTab->sendTo->setText(target == "AVATAR" ? QStringLiteral("Avatar")
                                                            : QStringLiteral("bob"));
        f.s.sendfiletype = target;
        const QString video = f.file(QStringLiteral("clip.mp4"), 5000);
        if (how == "gallery") {
            getfiletosend(f.s);
            QVERIFY(f.fp.picker.pick(f.plainPicture()));
        } else if (how == "camera-video") {
            // The camera path is told the kind of media by its argument, and the picker must open
            // in video mode before the clip is handed over.
            takemediatosend(f.s, QStringLiteral("VIDEO"));
            QCOMPARE(f.fp.picker.opened, QStringList{"camera-video"});
            QVERIFY(f.fp.picker.pick(video));
        } else {
            if (target == "FILE")
                f.s.sendfileTab->show();
            getvideotosend(f.s);
            QVERIFY(f.fp.picker.pick(video));
        }
        QVERIFY(f.waitForUploads(1));
        const FakeRequest r = f.uploads().first();
        QCOMPARE(r.path, "/client/" + script);
        QVERIFY(r.multipartComplete);
        QStringList sent = r.partNames();
        // The file must be the last part of the form, after all variables. takeLast also removes
        // it, so that only the variables are left to compare.
        QCOMPARE(sent.takeLast(), QStringLiteral("Filedata"));
        QCOMPARE(sorted(sent), sorted(names));
        // Splits at the first equals sign: "wuv=" gives the name wuv and an empty expected value.
        // The comparison of names above is what proves that such an empty field was sent at all.
        for (const QString& pair : values)
            QCOMPARE(r.partValue(pair.section(u'=', 0, 0)), pair.section(u'=', 1));
        QCOMPARE(r.partValue(QStringLiteral("epwd")), f.s.epwd);
        // The offset in minutes is split into sign, hours and minutes. An offset of 19800 seconds
        // is 330 minutes, which gives +, 05 and 30, so the text reads GMT+0530. The sign is
        // written apart and the rest taken from the absolute value, because division and remainder
        // of a negative number would each carry a minus.
        const int offset = kWhen.offsetFromUtc() / 60;
        QCOMPARE(r.partValue(QStringLiteral("date")),
                 QStringLiteral("Thu Mar 5 09:07:03 GMT%1%2%3 2026")
                     .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                     .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                     .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0')));
        QCOMPARE(r.part(QStringLiteral("Filedata"))->fileName, fileName);
        // Camera clips and picked videos go up unchanged, so the size must match the 5000 bytes
        // written. A gallery picture is encoded anew and its size is not known here.
        if (how != "gallery")
            QCOMPARE(r.part(QStringLiteral("Filedata"))->size, 5000);
    }

    void verFollowsPlatformAndVersion_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("ver");
        // The version from which ver becomes 2 depends on the platform: for A the step lies
        // between 5334 and 5335, for P between 7539 and 7540. M stays at 0 with 5341, a version
        // that would be enough on A.
        QTest::newRow("A 5335") << "A"
                                << "5335"
                                << "2";
        QTest::newRow("A 5334") << "A"
                                << "5334"
                                << "0";
        QTest::newRow("I 5400") << "I"
                                << "5400"
                                << "2";
        QTest::newRow("P 7540") << "P"
                                << "7540"
                                << "2";
        QTest::newRow("P 7539") << "P"
                                << "7539"
                                << "0";
        QTest::newRow("M 5341") << "M"
                                << "5341"
                                << "0";
    }
    void verFollowsPlatformAndVersion() {
        QFETCH(QString, platform);
        QFETCH(QString, version);
        QFETCH(QString, ver);
        UploadFixture f;
        // uploadVer looks the peer up by name, so bob's platform and version have to be in the
        // contact list before the call.
        f.s.dpclistControl.append(ContactRow(QStringLiteral("bob"))
                                      .version(version)
                                      .with(contactfield::Platform, platform)
                                      .record());
        QCOMPARE(uploadVer(f.s, QStringLiteral("bob")), ver);
    }

    void theAnnouncedUrlFollowsThePeer_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("mediatype");
        QTest::addColumn<QString>("tail");
        const QString name = "mealiceIMG" + kStamp;
        // The step lies between 5026 and 5027: an older peer gets a direct path with both user
        // names as folders, a newer one gets the script address.
        QTest::newRow("5026") << "5026"
                              << "IM"
                              << "IMAGE"
                              << "files/me/alice/" + name + ".jpg";
        QTest::newRow("5027") << "5027"
                              << "IM"
                              << "IMAGE"
                              << "client/getmedia.php?mname=" + name + ".jpg";
        // Video is uploaded as .mp4 and voice as .wav, yet both are announced under the same name
        // with .flv.
        QTest::newRow("video") << "5341"
                               << "IM"
                               << "VIDEO"
                               << "client/getmedia.php?mname=" + name + ".flv";
        QTest::newRow("voice") << "5341"
                               << "IM"
                               << "AUDIO"
                               << "client/getmedia.php?mname=" + name + ".flv";
        // Version 5000 would get the direct path in a chat, but a group upload uses the script
        // address whatever the peer's version is.
        QTest::newRow("group from an old peer") << "5000"
                                                << "GROUP"
                                                << "IMAGE"
                                                << "client/getmedia.php?mname=" + name + ".jpg";
    }
    void theAnnouncedUrlFollowsThePeer() {
        QFETCH(QString, version);
        QFETCH(QString, target);
        QFETCH(QString, mediatype);
        QFETCH(QString, tail);
        UploadFixture f;
        f.setAlice(version);
        // The base ends in client/, and the direct path for old peers must leave that folder out:
        // files/me/alice/ hangs directly under the host. The port has to survive this.
        f.s.uploadurl = QStringLiteral("https://up.example:8443/client/");
        // The job is filled in by hand, so only the mapping from job to address is tested and
        // nothing is uploaded.
        UploadJob job;
        job.target = target;
        job.mediatype = mediatype;
        job.peer = QStringLiteral("alice");
        job.fileName = "mealiceIMG" + kStamp +
                       (mediatype == "IMAGE"   ? ".jpg"
                        : mediatype == "VIDEO" ? ".mp4"
                                               : ".wav");
        QCOMPARE(mediaUrl(f.s, job), "https://up.example:8443/" + tail);
    }

    // The picture goes up re-encoded on white at its own size, 60 on Wi-Fi, else 30.
    void thePictureIsReencodedOnWhite_data() {
        QTest::addColumn<QString>("nettype");
        QTest::addColumn<int>("quality");
        QTest::newRow("WiFi") << "WiFi" << 60;
        QTest::newRow("mobile") << "4G" << 30;
    }
    void thePictureIsReencodedOnWhite() {
        QFETCH(QString, nettype);
        QFETCH(int, quality);
        UploadFixture f;
        f.s.nettype = nettype;
        // The left 18 columns become red and the other 19 stay transparent, so one picture covers
        // both opaque and clear pixels. The odd size of 37 by 21 would reveal any scaling.
        QImage pic(37, 21, QImage::Format_ARGB32);
        pic.fill(Qt::transparent);
        QPainter(&pic).fillRect(0, 0, 18, 21, QColor(200, 30, 30));
        f.s.sendfiletype = QStringLiteral("FILE");
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(f.picture(QStringLiteral("clear.png"), pic)));
        QVERIFY(f.waitForUploads(1));
        const FakePart* part = f.uploads().first().part(QStringLiteral("Filedata"));
        // Comparing bytes makes sense only if the server kept the whole part, so this is checked
        // first.
        QVERIFY(part->whole);
        // Equal bytes confirm the quality, the size and the white ground in one comparison.
        QCOMPARE(part->bytes, jpegOnWhite(pic, quality));
        const QImage sent = QImage::fromData(part->bytes);
        QCOMPARE(sent.size(), QSize(37, 21));
        // Pixel (33, 10) lies in the clear part. The limit is below 255 because JPEG is lossy; had
        // the transparency merely been dropped, the pixel would be black.
        QVERIFY(qGray(sent.pixel(33, 10)) > 245); // the clear half came out white
    }

    void anUndecodablePictureSendsNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a picture") << "junk";
        QTest::newRow("past the pixel limit") << "huge";
    }
    void anUndecodablePictureSendsNothing() {
        QFETCH(QString, kind);
        UploadFixture f;
        f.s.sendfiletype = QStringLiteral("IM");
        // The name ends in .png but the content is 300 filler bytes, so the decision has to come
        // from decoding and not from the extension.
        QString path = f.file(QStringLiteral("junk.png"), 300);
        if (kind == "huge") {
            // A bitmap header that claims 30000 by 30000 pixels.
            QByteArray bmp("BM");
            // Appends a number in little-endian order, as the bitmap format needs: 30000 is 0x7530
            // and becomes 30 75 00 00.
            const auto le32 = [&bmp](quint32 v) {
                for (int i = 0; i < 4; ++i)
                    bmp.append(char((v >> (8 * i)) & 0xFF));
            };
            // The file header is 14 bytes and the info header 40, so the pixels start at 54, and
            // 12 bytes of pixel data follow. At 24 bits a pixel the claimed size would need about
            // 2.7 billion bytes, so the picture must be turned down without allocating room for
            // it.
            le32(54 + 3 * 4);
            le32(0);
            le32(54);
            le32(40);
            le32(30000);
            le32(30000);
            // One plane and 24 bits a pixel, as two 16-bit numbers. The length is passed because
            // the text contains zero bytes, at which a plain append would stop.
            bmp.append("\x01\x00\x18\x00", 4);
            for (int i = 0; i < 6; ++i)
                le32(0);
            bmp.append(QByteArray(12, '\0'));
            path = f.media.filePath(QStringLiteral("huge.bmp"));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bmp);
        }
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(path));
        // An upload started by the pick would reach the server before this probe, so the empty
        // list below is not just a matter of checking too early.
        QVERIFY(probeLoopback(f.server, f.fp.network));
        QVERIFY(f.uploads().isEmpty());
        QVERIFY(f.noTemporaryFolders());
    }

    // What each target does once its upload is in.
    void completionFinishesByTarget() {
        // The three uploads share one fixture, so the counts add up: the video's message is the
        // second to sendim.php and its bubble the second in imBox.
        UploadFixture f;
        // A chat picture: the tag goes to the peer without a bubble, the typed text stays.
        f.s.IMTab->IMmsg->setText(QStringLiteral("typed so far"));
        f.s.sendfiletype = QStringLiteral("IM");
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(f.plainPicture()));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
        const FakeRequest im = f.server.requestsTo(QStringLiteral("sendim.php")).first();
        QCOMPARE(im.formValue(QStringLiteral("msg")), "<pic>" + f.server.baseUrl() +
                                                          "client/getmedia.php?mname=mealiceIMG" +
                                                          kStamp + ".jpg</pic>");
        QCOMPARE(im.formValue(QStringLiteral("wu")), QStringLiteral("alice"));
        QCOMPARE(f.s.IMTab->IMmsg->text(), QStringLiteral("typed so far"));
        // The picture just sent shows as an own picture bubble, from the bytes that went up.
        QTRY_COMPARE(f.s.imBox.size(), 1);
        const ChatBubble* picture = f.s.imBox.first();
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->kind, QStringLiteral("PIC"));
        QCOMPARE(picture->direction, QStringLiteral("O"));
        // The picture has the picked file's 24 by 16 pixels although getmedia.php was not asked
        // for anything, which shows that it comes from local bytes.
        QCOMPARE(picture->picture.size(), QSize(24, 16));
        QCOMPARE(picture->parentWidget(), f.s.IMTab->immc);
        QVERIFY(!f.s.sentimfile);
        QVERIFY(f.server.requestsTo(QStringLiteral("getmedia.php")).isEmpty());
        QVERIFY(f.noTemporaryFolders());

        // A chat video: the tag names the converted copy and an outgoing video bubble shows.
        getvideotosend(f.s);
        QVERIFY(f.fp.picker.pick(f.file(QStringLiteral("clip.mp4"), 2000)));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 2);
        const QString vid = "<vid>" + f.server.baseUrl() + "client/getmedia.php?mname=mealiceIMG" +
                            kStamp + ".flv</vid>";
        QCOMPARE(f.server.requestsTo(QStringLiteral("sendim.php"))
                     .last()
                     .formValue(QStringLiteral("msg")),
                 vid);
        // Unlike the picture bubble, the video bubble is expected to be there already when its
        // message reaches the server.
        QCOMPARE(f.s.imBox.size(), 2);
        const ChatBubble* bubble = f.s.imBox.last();
        QVERIFY(bubble != nullptr);
        QCOMPARE(bubble->kind, QStringLiteral("VID"));
        QCOMPARE(bubble->direction, QStringLiteral("O"));
        // The bubble points to the .flv name, the same one the peer is given, and not to the .mp4
        // that was uploaded.
        QCOMPARE(bubble->url,
                 f.server.baseUrl() + "client/getmedia.php?mname=mealiceIMG" + kStamp + ".flv");
        QVERIFY(f.noTemporaryFolders());

        // The send-file window says so.
        loadSendFile(f.s, QStringLiteral("bob"));
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(f.plainPicture()));
        QTRY_COMPARE(f.s.sendfileTab->sendFileName->text(), QStringLiteral("File Sent"));
        QVERIFY(f.noTemporaryFolders());
    }

    void aGroupUploadGoesOnlyToAShownGroupScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("post composer") << "post";
        QTest::newRow("live chat") << "chat";
        QTest::newRow("neither") << "";
    }
    void aGroupUploadGoesOnlyToAShownGroupScreen() {
        QFETCH(QString, screen);
        UploadFixture f;
        // The group id, the name and both drafts are set for every row, so only the visible screen
        // decides where the upload is announced.
        f.s.groupPostTab->gid->setText(QStringLiteral("77"));
        f.s.groupChatTab->gname->setText(QStringLiteral("Climbers"));
        f.s.groupPostTab->msg->setText(QStringLiteral("post text"));
        f.s.groupChatTab->msg->setText(QStringLiteral("chat text"));
        if (screen == "post")
            f.s.groupPostTab->show();
        if (screen == "chat")
            f.s.groupChatTab->show();
        f.s.selgroupmem = QStringLiteral("3");
        // This id comes back as cid in the chat line. It is set for all rows, so having a
        // conference id is not enough to send the line; the chat screen must be shown.
        f.s.confid = QStringLiteral("42");
        makeGroupChatSlots(f.s);
        f.s.sendfiletype = QStringLiteral("GROUP");
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(f.plainPicture()));
        QVERIFY(f.waitForUploads(1));
        // The emptied temporary folder marks the end of the upload on the client's side. In the
        // "neither" row no message follows that could be waited for.
        QTRY_VERIFY(f.noTemporaryFolders());
        const QString tag = "<pic>" + f.server.baseUrl() + "client/getmedia.php?mname=meGRP-77IMG" +
                            kStamp + ".jpg</pic>";
        if (screen == "post") {
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendgrouppost.php")).size(), 1);
            const FakeRequest post =
                f.server.requestsTo(QStringLiteral("sendgrouppost.php")).first();
            // A post carries the group id in wu and the bare tag as its text, and the draft in the
            // composer is left alone.
            QCOMPARE(post.formValue(QStringLiteral("wu")), QStringLiteral("77"));
            QCOMPARE(post.formValue(QStringLiteral("msg")), tag);
            QCOMPARE(f.s.groupPostTab->msg->text(), QStringLiteral("post text"));
        } else if (screen == "chat") {
            QTRY_COMPARE(f.server.requestsTo(QStringLiteral("confimsend.php")).size(), 1);
            const FakeRequest line = f.server.requestsTo(QStringLiteral("confimsend.php")).first();
            QCOMPARE(line.formValue(QStringLiteral("cid")), QStringLiteral("42"));
            // The chat line puts some text and a colon in front of the tag; only the end of the
            // line is fixed here.
            QVERIFY(line.formValue(QStringLiteral("msg")).endsWith(QStringLiteral(": ") + tag));
            QCOMPARE(f.s.groupChatTab->msg->text(), QStringLiteral("chat text"));
            QCOMPARE(f.lastAlert(), QStringLiteral("Media sent to Climbers"));
        } else {
            // The file itself has been uploaded by now; with no group screen showing, only the
            // announcement is held back.
            QCOMPARE(f.server.requestsTo(QStringLiteral("confimsend.php")).size(), 0);
            QCOMPARE(f.server.requestsTo(QStringLiteral("sendgrouppost.php")).size(), 0);
        }
    }

    void theProfilePictureIsAnnouncedAsTheUsersJpg() {
        UploadFixture f;
        loadSendFile(f.s, QStringLiteral("Avatar"), QStringLiteral("AVATAR"));
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(f.plainPicture()));
        // The picture is uploaded under a stamped name but announced as the user name with .jpg,
        // here me.jpg under avatarurl.
        QTRY_COMPARE(f.s.upic, f.s.avatarurl + QStringLiteral("me.jpg"));
        // The profile window must load the new address and keep its 160 by 160 size.
        QCOMPARE(f.s.profileTab->aloader->url(), QUrl(f.s.upic));
        QCOMPARE(f.s.profileTab->aloader->size(), QSize(160, 160));
    }

    // A camera photo far over the profile picture's nominal 250 KB goes up re-encoded, and the
    // profile window leaves no limit behind for the next target.
    void aLargePhotoGoesUpAsProfilePictureAndLeavesNoLimitBehind() {
        UploadFixture f;
        QImage noise(800, 600, QImage::Format_RGB32);
        // A fixed seed gives the same noise on each run. Noise hardly compresses, so 800 by 600
        // pixels, 1,440,000 bytes of colour, stay large even as PNG.
        QRandomGenerator random(55);
        for (int y = 0; y < noise.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                line[x] = 0xff000000u | (random.generate() & 0xffffffu);
        }
        const QString photo = f.media.filePath(QStringLiteral("photo.png"));
        QVERIFY(noise.save(photo, "PNG"));
        // Guards the premise of the test: a photo that happened to be small would prove nothing
        // about the limit.
        QVERIFY(QFileInfo(photo).size() > 900'000);

        loadSendFile(f.s, QStringLiteral("Avatar"), QStringLiteral("AVATAR"));
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(photo));
        QVERIFY(f.waitForUploads(1));
        const FakeRequest avatar = f.uploads().first();
        QCOMPARE(avatar.path, QStringLiteral("/client/uploadpic.php"));
        const FakePart* part = avatar.part(QStringLiteral("Filedata"));
        QVERIFY(part->whole);
        // The expected bytes use quality 30, the value for any network other than Wi-Fi.
        QCOMPARE(part->bytes, jpegOnWhite(QImage(photo), 30));
        QCOMPARE(QImage::fromData(part->bytes).size(), QSize(800, 600));
        QTRY_COMPARE(f.s.upic, f.s.avatarurl + QStringLiteral("me.jpg"));
        QVERIFY(!f.lastAlert().contains(QStringLiteral("too large")));
        CloseSendFile(f.s);

        recordavmessage(f.s, QStringLiteral("V"), QStringLiteral("bob"));
        QCOMPARE(f.fp.picker.opened.last(), QStringLiteral("camera-video"));
        // A clip of 1,000,000 bytes is far above 250 KB, so it would be refused if the profile
        // picture's limit were still in force.
        QVERIFY(f.fp.picker.pick(f.file(QStringLiteral("clip.mp4"), 1'000'000)));
        QVERIFY(f.waitForUploads(2));
        // waitForUploads(2) would also accept a third upload, so the exact number is checked here.
        QCOMPARE(f.uploads().size(), 2);
        const FakeRequest message = f.uploads().at(1);
        QCOMPARE(message.path, QStringLiteral("/client/moveavmessage2.php"));
        QCOMPARE(message.part(QStringLiteral("Filedata"))->size, 1'000'000);
        QTRY_COMPARE(f.lastAlert(), QStringLiteral("Message sent to bob"));
    }

    void aFailedUploadSaysSoAndCleansUp_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("failure");
        QTest::newRow("FILE 500") << "FILE"
                                  << "500";
        QTest::newRow("FILE 404") << "FILE"
                                  << "404";
        QTest::newRow("FILE refused") << "FILE"
                                      << "refused";
        QTest::newRow("IM 500") << "IM"
                                << "500";
        QTest::newRow("IM refused") << "IM"
                                    << "refused";
    }
    void aFailedUploadSaysSoAndCleansUp() {
        QFETCH(QString, target);
        QFETCH(QString, failure);
        UploadFixture f;
        // A refused connection gives no HTTP status at all, unlike the 500 and 404 rows, but must
        // end in the same texts and cleanup.
        if (failure == "refused")
            f.s.uploadurl = closedPortUrl() + QStringLiteral("client/");
        else
            f.server.fail(target == "FILE" ? QStringLiteral("uploadfile.php")
                                           : QStringLiteral("sharefile.php"),
                          failure.toInt());
        loadSendFile(f.s, QStringLiteral("bob"));
        // Set after loadSendFile, which chooses a target of its own and would overwrite it. The
        // window is loaded for the IM rows too, because its status text is checked for both
        // targets.
        f.s.sendfiletype = target;
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(f.plainPicture()));
        QTRY_COMPARE(f.s.sendfileTab->sendFileName->text(),
                     QStringLiteral("Error - check your network."));
        QVERIFY(f.noTemporaryFolders());
        // A failed send-file upload reports only in its window, so no alert may appear; a failed
        // chat upload raises an alert as well.
        QCOMPARE(f.lastAlert(),
                 target == "IM" ? QStringLiteral("Error - check your network.") : QString());
        // The message with the tag may go out only after a successful upload, or the peer would be
        // pointed to a file that is not there.
        QCOMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 0);
    }

    // The chat's picture bar: shown for chat pictures and for every video, following the bytes
    // sent, hidden once the upload is in or has failed.
    void theChatBarFollowsTheUpload_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("shown");
        QTest::newRow("chat picture in") << "IM"
                                         << "picture" << 200 << true;
        QTest::newRow("chat picture failed") << "IM"
                                             << "picture" << 500 << true;
        QTest::newRow("chat video in") << "IM"
                                       << "video" << 200 << true;
        QTest::newRow("window video in") << "FILE"
                                         << "video" << 200 << true;
        QTest::newRow("window picture in") << "FILE"
                                           << "picture" << 200 << false;
    }
    void theChatBarFollowsTheUpload() {
        QFETCH(QString, target);
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(bool, shown);
        UploadFixture f;
        const QString script =
            target == "FILE" ? QStringLiteral("uploadfile.php") : QStringLiteral("sharefile.php");
        // Holding the answer freezes the upload between the last byte sent and the result, which
        // gives the test time to look at the bar.
        f.server.hold(script, status == 200 ? FakeReply() : FakeReply::failure(status));
        if (target == "FILE")
            loadSendFile(f.s, QStringLiteral("bob"));
        else
            f.s.sendfiletype = target;
        if (kind == "picture") {
            getfiletosend(f.s);
            QVERIFY(f.fp.picker.pick(f.plainPicture()));
        } else {
            getvideotosend(f.s);
            QVERIFY(f.fp.picker.pick(f.file(QStringLiteral("clip.mp4"), 200'000)));
        }
        // A held request has reached the server, so from here on the bar must already be in its
        // shown or hidden state.
        QTRY_COMPARE(f.server.heldCount(), 1);
        ui::ProgressBar* bar = f.s.IMTab->picProgress;
        QCOMPARE(ui::isShown(bar), shown);
        if (shown) {
            // The whole body is up while the answer is held.
            QTRY_COMPARE(bar->value(), bar->maximum());
            // The bar counts the whole multipart body, so a clip of 200,000 bytes gives a maximum
            // above that. For a picture the encoded size is not known, so any positive maximum
            // will do.
            QVERIFY(bar->maximum() > (kind == "video" ? 200'000 : 0));
        } else {
            // An upload that does not show the bar must not move it either.
            QCOMPARE(bar->value(), 0.0);
        }
        f.server.releaseAll();
        // Success and failure need different signs to wait for: cleaned-up folders after a
        // success, the error text after a failure. The bar has to be hidden by then, as the check
        // below does not wait.
        if (status == 200)
            QTRY_VERIFY(f.noTemporaryFolders());
        else
            QTRY_COMPARE(f.s.sendfileTab->sendFileName->text(),
                         QStringLiteral("Error - check your network."));
        QVERIFY(!ui::isShown(bar));
    }

    void aFileOverTheLimitIsNotRead() {
        UploadFixture f;
        loadSendFile(f.s, QStringLiteral("bob"));
        getvideotosend(f.s);
        // The limit counts in decimal megabytes: 31,000,000 bytes would still fit into 30 units of
        // 1,048,576, which make 31,457,280.
        QVERIFY(f.fp.picker.pick(f.file(QStringLiteral("big.mp4"), 31'000'000)));
        // The refusal is there as soon as pick() returns, both as an alert and in the window.
        QCOMPARE(f.lastAlert(), QStringLiteral("Error: file too large (> 30MB)"));
        QCOMPARE(f.s.sendfileTab->sendFileName->text(),
                 QStringLiteral("Error: file too large (> 30MB)"));
        QVERIFY(probeLoopback(f.server, f.fp.network));
        QVERIFY(f.uploads().isEmpty());
        QVERIFY(f.noTemporaryFolders());
    }

    void aLargeFileGoesUpWhole() {
        UploadFixture f;
        loadSendFile(f.s, QStringLiteral("bob"));
        getvideotosend(f.s);
        const QString big = f.file(QStringLiteral("big.mp4"), 29'000'000);
        QFile in(big);
        in.open(QIODevice::ReadOnly);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        // The hash is taken from the file on disk before the upload starts, so size and hash can
        // prove a complete transfer without comparing 29 MB of bytes.
        hash.addData(&in);
        QVERIFY(f.fp.picker.pick(big));
        // A body of this size may take longer than the default wait, hence up to 60 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(f.s.sendfileTab->sendFileName->text(),
                                  QStringLiteral("File Sent"), 60000);
        const FakePart* part = f.uploads().first().part(QStringLiteral("Filedata"));
        QCOMPARE(part->size, 29'000'000);
        QCOMPARE(part->sha256, hash.result().toHex());
    }

    // Two uploads in flight end each with its own target and name.
    void twoUploadsKeepTheirOwnTargets() {
        UploadFixture f;
        // The first upload is held at the server, so the second starts and finishes while the
        // first is still under way.
        f.server.hold(QStringLiteral("uploadfile.php"));
        loadSendFile(f.s, QStringLiteral("bob"));
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(f.plainPicture()));
        QTRY_COMPARE(f.server.heldCount(), 1);
        CloseSendFile(f.s);
        // One second later the stamp ends in 4 and not 3, which gives the two uploads different
        // names.
        f.fp.clock.setNow(kWhen.addSecs(1));
        f.s.sendfiletype = QStringLiteral("IM");
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(f.plainPicture()));
        QTRY_COMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
        QVERIFY(f.server.requestsTo(QStringLiteral("sendim.php"))
                    .first()
                    .formValue(QStringLiteral("msg"))
                    .contains("mealiceIMG202625974.jpg"));
        f.server.releaseAll();
        // The window was closed in the meantime, but the first upload still writes its result
        // there.
        QTRY_COMPARE(f.s.sendfileTab->sendFileName->text(), QStringLiteral("File Sent"));
        // When the first upload ends, s.sendfiletype says IM. Still only one chat message may
        // exist, so each upload has to keep the target it started with and not read the shared
        // state at the end.
        QCOMPARE(f.server.requestsTo(QStringLiteral("sendim.php")).size(), 1);
        QCOMPARE(f.uploads().first().part(QStringLiteral("Filedata"))->fileName,
                 "mebobIMG" + kStamp + ".jpg");
        QVERIFY(f.noTemporaryFolders());
    }

    void anUnsafePeerPartSendsNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("peer");
        // Each value contains a slash, which would change the path if it became part of a file
        // name.
        QTest::newRow("recipient") << "FILE"
                                   << "../bob";
        QTest::newRow("chat peer") << "IM"
                                   << "a/b";
        QTest::newRow("group id") << "GROUP"
                                  << "7/..";
    }
    void anUnsafePeerPartSendsNothing() {
        QFETCH(QString, target);
        QFETCH(QString, peer);
        UploadFixture f;
        // The same value goes into all three places because each target takes its peer from a
        // different one: the recipient field, wuser or the group id.
        f.s.sendfileTab->sendTo->setText(peer);
        f.s.wuser = peer;
        f.s.groupPostTab->gid->setText(peer);
        f.s.sendfiletype = target;
        getfiletosend(f.s);
        QVERIFY(f.fp.picker.pick(f.plainPicture()));
        // The alert appears as soon as pick() returns, and for the FILE target too, which raises
        // none when an upload fails on the network.
        QCOMPARE(f.lastAlert(), QStringLiteral("Error - check your network."));
        QVERIFY(probeLoopback(f.server, f.fp.network));
        QVERIFY(f.uploads().isEmpty());
        QVERIFY(f.noTemporaryFolders());
    }

    void aDeviceWithoutPickersSaysSo() {
        UploadFixture f;
        // Gallery, video browsing and camera are switched off one by one, as each is asked for by
        // a different call and has its own message.
        f.fp.picker.images = false;
        f.fp.picker.videos = false;
        f.fp.picker.camera = false;
        f.s.sendfiletype = QStringLiteral("IM");
        getfiletosend(f.s);
        QCOMPARE(f.lastAlert(), QStringLiteral("Image browsing is not supported on this device."));
        takemediatosend(f.s);
        QCOMPARE(f.lastAlert(),
                 QStringLiteral("Picture/Video taking is not supported on this device."));
        getvideotosend(f.s);
        QCOMPARE(f.lastAlert(),
                 QStringLiteral("Browsing for video is no supported on this device."));
        // Support must be checked before opening: no picker may have been started by any of the
        // three calls.
        QVERIFY(f.fp.picker.opened.isEmpty());
    }

    void theWindowShowsProgressAndCloses() {
        UploadFixture f;
        loadSendFile(f.s, QStringLiteral("bob"));
        QVERIFY(!f.s.sendfileTab->isHidden());
        QVERIFY(f.s.sendfileTab->cancelFile->isHidden());
        QCOMPARE(f.s.sendfileTab->sendTo->text(), QStringLiteral("bob"));
        progressHandler(f.s, UploadJob{}, 10, 0); // a total of 0 says nothing
        f.s.sendfileTab->closeFile->click();
        QVERIFY(f.s.sendfileTab->isHidden());
        f.s.sendfileTab->show();
        // After closing and showing again, the window's own button must still open the picture
        // picker without another loadSendFile.
        f.s.sendfileTab->getFile->click();
        QCOMPARE(f.fp.picker.opened, QStringList{"image"});
    }
};

QTEST_MAIN(UploadTest)
#include "upload_test.moc"
