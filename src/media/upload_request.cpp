/*
 * Works out what an upload's request contains and what refers to the file afterwards: script URL,
 * form variables, file name, media URL and chat tag. Apart from the optional port result, the
 * functions only read the state and the job, so their order matters just where one needs a field
 * another supplied. The file name must be in the job before uploadVars runs for a picked video and
 * before mediaUrl runs at all.
 */
#include "media/upload_request.h"

#include <QLocale>
#include <QTimeZone>
#include <QUrl>

#include "contacts/contact_store.h"
#include "link/url_table.h"
#include "platform/platform.h"
#include "shell/app_state.h"
#include "shell/lookups.h"

namespace ozlet {

namespace {

// The base is a pointer to a field, not a copy of its text, so a changed base URL applies to the
// next job without touching the table. The same pointer selects the secure port.
struct TargetRow {
    const char* target;
    const char* script;
    QString LinkState::*base;
};

// Both message targets post to one script. For camera uploads the "at" variable tells them apart:
// "V" for AVMESSAGE, empty for AAVMESSAGE.
const TargetRow kTargets[] = {
    {"FILE", "uploadfile.php", &LinkState::uploadurl},
    {"AVATAR", "uploadpic.php", &LinkState::uploadurl},
    {"IM", "sharefile.php", &LinkState::uploadurl},
    {"GROUP", "sharefilegroup.php", &LinkState::uploadurl},
    {"AVMESSAGE", "moveavmessage2.php", &LinkState::avmurl},
    {"AAVMESSAGE", "moveavmessage2.php", &LinkState::avmurl},
};

const TargetRow* targetRow(const QString& target) {
    for (const TargetRow& row : kTargets) {
        if (target == QLatin1String(row.target))
            return &row;
    }
    return nullptr;
}

// An unknown version becomes -1, which is below every threshold here, so such a peer is treated
// like one with an old version.
qint64 versionOf(const AppState& s, const QString& user) {
    return userVersionNumber(s, user).value_or(-1);
}

} // namespace

QString uploadScriptUrl(const AppState& s, const QString& target, int* httpsPort) {
    const TargetRow* row = targetRow(target);
    if (row == nullptr)
        return QString();
    // Left untouched for an unknown target, so a new job keeps its default of -1.
    if (httpsPort)
        *httpsPort = securePort(s, row->base);
    return s.*(row->base) + QLatin1String(row->script);
}

QString uploadVer(const AppState& s, const QString& peer) {
    const QString platform = getuserplatform(s, peer);
    const qint64 v = versionOf(s, peer);
    // The two platform groups have separate thresholds: version 6000 gives "2" on "I" but "0" on
    // "P". A platform in neither group gets "0" whatever its version.
    const bool mobile = platform == QLatin1String("I") || platform == QLatin1String("A");
    const bool other = platform == QLatin1String("P") || platform == QLatin1String("M");
    return (mobile && v >= 5335) || (other && v >= 7540) ? QStringLiteral("2")
                                                         : QStringLiteral("0");
}

RequestVars uploadVars(const AppState& s, const UploadJob& job, UploadPath path) {
    const QString none = QStringLiteral("");
    const bool im = job.target == QLatin1String("IM");
    const bool group = job.target == QLatin1String("GROUP");
    const bool file = job.target == QLatin1String("FILE");
    RequestVars vars;
    vars.set(QStringLiteral("date"), uploadDate(s.platform.clock->now().toLocalTime()));
    vars.set(QStringLiteral("user"), s.user);
    vars.set(QStringLiteral("epwd"), s.epwd);
    vars.set(QStringLiteral("v"), s.dbappversion);

    if (path == UploadPath::Voice) {
        // A voice job is addressed by its recipient even for "IM", where the other paths use the
        // chat peer. The caller must therefore have filled in recipient.
        vars.set(QStringLiteral("wu"), job.recipient);
        vars.set(QStringLiteral("type"), im ? QStringLiteral("imfile") : QStringLiteral("files"));
        vars.set(QStringLiteral("wuv"), im ? getuserversion(s, job.recipient) : none);
        vars.set(QStringLiteral("at"), QStringLiteral("A"));
        return vars;
    }
    if (path == UploadPath::PickedVideo) {
        vars.set(QStringLiteral("fname"), job.fileName);
        if (file || im) {
            vars.set(QStringLiteral("wu"), im ? job.peer : job.recipient);
            vars.set(QStringLiteral("type"),
                     im ? QStringLiteral("imfile") : QStringLiteral("files"));
            vars.set(QStringLiteral("wuv"), im ? getuserversion(s, job.peer) : none);
        }
        vars.set(QStringLiteral("ver"), file ? uploadVer(s, job.recipient)
                                        : im ? uploadVer(s, job.peer)
                                             : QStringLiteral("0"));
        return vars;
    }

    // Pictures from the gallery, camera pictures and camera videos.
    QString wu = job.recipient;
    // These defaults hold for "AVATAR" and the two message targets, which match none of the
    // branches below.
    QString type = QStringLiteral("files");
    QString wuv = none;
    QString ver = QStringLiteral("0");
    if (file) {
        ver = uploadVer(s, job.recipient);
    } else if (im) {
        wu = job.peer;
        type = QStringLiteral("imfile");
        wuv = getuserversion(s, job.peer);
        ver = uploadVer(s, job.peer);
    } else if (group) {
        wu = none;
        // The word depends on the source: a gallery picture is sent as "PICTURE", a camera one as
        // "IMAGE" or "VIDEO".
        type = path == UploadPath::Camera ? job.mediatype : QStringLiteral("PICTURE");
    }
    vars.set(QStringLiteral("wu"), wu);
    vars.set(QStringLiteral("type"), type);
    vars.set(QStringLiteral("wuv"), wuv);
    vars.set(QStringLiteral("ver"), ver);
    if (group)
        vars.set(QStringLiteral("gid"), job.groupId);
    if (path == UploadPath::Camera)
        vars.set(QStringLiteral("at"),
                 job.target == QLatin1String("AVMESSAGE") ? QStringLiteral("V") : none);
    return vars;
}

QString uploadDate(const QDateTime& local) {
    // The C locale keeps the day and month names English whatever language the phone uses.
    const QLocale c = QLocale::c();
    const int offset = local.offsetFromUtc() / 60;
    // The sign is taken before the absolute value so that hours and minutes both come out
    // positive: an offset of -210 minutes becomes "-", 03 and 30, giving GMT-0330.
    const QChar sign = offset < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int a = qAbs(offset);
    return c.toString(local, QStringLiteral("ddd MMM d HH:mm:ss")) + QStringLiteral(" GMT") + sign +
           QStringLiteral("%1%2")
               .arg(a / 60, 2, 10, QLatin1Char('0'))
               .arg(a % 60, 2, 10, QLatin1Char('0')) +
           QLatin1Char(' ') + QString::number(local.date().year());
}

QString uploadStamp(const QDateTime& local) {
    const QDate d = local.date();
    const QTime t = local.time();
    // 5 March 2026, 09:07:03 gives "202625973", with March as 2. The fields cannot be read back,
    // since 1:11 and 11:1 both give "111".
    return QString::number(d.year()) + QString::number(d.month() - 1) + QString::number(d.day()) +
           QString::number(t.hour()) + QString::number(t.minute()) + QString::number(t.second());
}

QString uploadPeerPart(const UploadJob& job) {
    if (job.target == QLatin1String("IM") || job.target == QLatin1String("AVATAR"))
        return job.peer;
    if (job.target == QLatin1String("GROUP"))
        return QStringLiteral("GRP-") + job.groupId;
    return job.recipient;
}

QString uploadFileName(const AppState& s, const UploadJob& job, const QString& kindWord,
                       const QString& extension) {
    // The peer is tested alone as well as inside the whole name, because mediaUrl may use it as a
    // folder of its own.
    const QString peer = uploadPeerPart(job);
    // The chat peer is empty when no chat was opened; any other peer part names someone.
    if (!peer.isEmpty() && !isSafePathComponent(peer))
        return QString();
    const QString name =
        s.user + peer + kindWord + uploadStamp(s.platform.clock->now().toLocalTime()) + extension;
    return isSafePathComponent(name) ? name : QString();
}

QString mediaUrl(const AppState& s, const UploadJob& job) {
    // Only scheme, host and port are kept from the upload base; its path is dropped. QUrl::port()
    // is -1 when the URL names no port, and then none is added.
    const QUrl base(s.uploadurl);
    QString origin = base.scheme() + QStringLiteral("://") + base.host();
    if (base.port() >= 0)
        origin += QLatin1Char(':') + QString::number(base.port());
    origin += QLatin1Char('/');
    // Groups always use the script. A chat peer does from version 5027, while an older or unknown
    // one gets the direct path through the user's and peer's folders.
    const bool byScript = job.target == QLatin1String("GROUP") || versionOf(s, job.peer) >= 5027;
    QString url = byScript ? origin + QStringLiteral("client/getmedia.php?mname=") + job.fileName
                           : origin + QStringLiteral("files/") + s.user + QLatin1Char('/') +
                                 job.peer + QLatin1Char('/') + job.fileName;
    // Works because both forms end in the file name and its extension has three letters: "x.mp4"
    // becomes "x.flv".
    if (job.mediatype == QLatin1String("VIDEO") || job.mediatype == QLatin1String("AUDIO"))
        url = url.left(url.size() - 3) + QStringLiteral("flv");
    return url;
}

QString chatMediaTag(const QString& mediatype, const QString& url) {
    // Any type other than "VIDEO" and "AUDIO" is tagged as a picture.
    const QString tag = mediatype == QLatin1String("VIDEO")   ? QStringLiteral("vid")
                        : mediatype == QLatin1String("AUDIO") ? QStringLiteral("aud")
                                                              : QStringLiteral("pic");
    return QLatin1Char('<') + tag + QLatin1Char('>') + url + QStringLiteral("</") + tag +
           QLatin1Char('>');
}

} // namespace ozlet
