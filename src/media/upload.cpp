/*
 * Carries a picture or video from the picker or camera to the server and then tells the chat or
 * group about it. Each upload is an UploadJob filled from the screens; the job gets a file name
 * and a temporary folder, pictures are re-encoded as JPEG, and startUpload posts the file. The
 * handlers share ownership of the job, so it lives until the transfer is over. Both endings,
 * uploadComplete and fileuploadioError, delete the folder and reset the window. In the shared
 * state, pendingUpload hands a job to the picture step, temp and tempDir follow the newest
 * prepared job, and uploadSerial marks the newest upload.
 */
#include "media/upload.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QUrl>

#include "media/upload_request.h"
#include "messaging/chat_bubbles.h"
#include "messaging/chat_screen.h"
#include "messaging/chat_send.h"
#include "messaging/group_chat.h"
#include "messaging/group_posts.h"
#include "net/multipart_upload.h"
#include "platform/media_picker.h"
#include "screens/group_chat_panel.h"
#include "screens/group_post_panel.h"
#include "screens/im_panel.h"
#include "screens/media_popup_panel.h"
#include "screens/message_panel.h"
#include "screens/profile_panel.h"
#include "screens/recording_panel.h"
#include "screens/sendfile_panel.h"
#include "screens/sharing_select_panel.h"
#include "shell/app_state.h"
#include "shell/message_box.h"
#include "shell/texts.h"
#include "shell/utils.h"
#include "ui/button.h"
#include "ui/image_view.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/visibility.h"

namespace ozlet {

namespace {

using Root = FileStore::Root;

// Where the uploads' temporary folders live in app storage.
const QString kUploadFolders = QStringLiteral("Quomar/tmp/");

bool is(const QString& value, const char* text) {
    return value == QLatin1String(text);
}

void setStatus(AppState& s, const QString& text) {
    if (s.sendfileTab && s.sendfileTab->sendFileName)
        s.sendfileTab->sendFileName->setText(text);
}

QString recipientField(const AppState& s) {
    return s.sendfileTab && s.sendfileTab->sendTo ? s.sendfileTab->sendTo->text() : QString();
}

QString groupTarget(const AppState& s) {
    return s.groupPostTab && s.groupPostTab->gid ? s.groupPostTab->gid->text() : QString();
}

void focusChatSend(AppState& s) {
    if (ui::isShown(s.IMTab) && s.IMTab->IMsend)
        s.IMTab->IMsend->setFocus();
}

bool chatOpenWith(const AppState& s, const QString& peer) {
    return ui::isShown(s.IMTab) && s.wuser == peer;
}

// Takes a snapshot: opening another chat or changing the recipient later does not redirect this
// job. An unknown target gets a null URL, which startUpload turns into a failure.
std::shared_ptr<UploadJob> jobFromScreens(AppState& s, const QString& target,
                                          const QString& mediatype) {
    auto job = std::make_shared<UploadJob>();
    job->target = target;
    job->mediatype = mediatype;
    job->recipient = recipientField(s);
    job->peer = s.wuser;
    job->groupId = groupTarget(s);
    // Every target takes what the file scripts take; the profile picture's smaller figure is the
    // server's business once the picture is re-encoded.
    job->sizeLimit = kMaxUploadBytes;
    job->url = uploadScriptUrl(s, target, &job->httpsPort);
    return job;
}

// A job that could not be made into a file name or folder: nothing goes up.
void refuse(AppState& s, const UploadJob& job) {
    // Runs the normal failure ending although nothing was posted, so the folder is deleted and the
    // window reset. That ending already shows a box for the three targets tested next, so the box
    // here is for the others and the user sees just one.
    fileuploadioError(s, job, TransportError::Stream);
    if (!is(job.target, "IM") && !is(job.target, "AVMESSAGE") && !is(job.target, "AAVMESSAGE"))
        showmsg(s, s.errorsendingfile);
}

// Megabytes as a person reads them: "30", "0.25".
QString megabytes(qint64 bytes) {
    return QString::number(double(bytes) / 1e6, 'g', 6);
}

// What is sent is checked, not what was picked: a picture is re-encoded first.
bool tooLarge(AppState& s, const UploadJob& job, qint64 size) {
    // A limit of 0 or less switches the check off, and a size equal to the limit passes: with
    // 30000000, that many bytes go up and one more is refused. No folder is deleted here; a caller
    // that has already made one must remove it.
    if (job.sizeLimit <= 0 || size <= job.sizeLimit)
        return false;
    const QString text = fillMsg(fixedtext::fileTooLarge, megabytes(job.sizeLimit));
    setStatus(s, text);
    showmsg(s, text);
    return true;
}

// Names the job's file and gives it a fresh folder; false (and the failure shown) when either
// cannot be had.
bool nameAndFolder(AppState& s, UploadJob& job, const QString& kindWord, const QString& extension) {
    // The name comes first, so a refused name leaves no folder behind; tempDir is then still empty
    // and the cleanup in refuse has nothing to delete.
    job.fileName = uploadFileName(s, job, kindWord, extension);
    if (job.fileName.isNull()) {
        refuse(s, job);
        return false;
    }
    job.tempDir = makeUploadFolder(s);
    if (job.tempDir.isNull()) {
        refuse(s, job);
        return false;
    }
    // These two follow the newest prepared job. An older job still finds its own folder through
    // its own tempDir.
    s.tempDir = job.tempDir;
    s.temp = job.tempDir + QLatin1Char('/') + job.fileName;
    if (is(job.target, "IM") || is(job.target, "GROUP") || is(job.mediatype, "AUDIO"))
        s.imfilesendname = job.fileName;
    return true;
}

// Sends the tag into the chat of the job's peer without a bubble, the typed text kept.
void sendIntoChat(AppState& s, const QString& peer, const QString& tag) {
    if (s.IMTab == nullptr || s.IMTab->IMmsg == nullptr)
        return;
    // The peer and the text reach sendim through wuser and the input field, so both are swapped
    // for the call and put back afterwards. The open chat and a half-typed message thus survive,
    // provided sendim has read both by the time it returns.
    const QString openPeer = s.wuser;
    const QString typed = s.IMTab->IMmsg->text();
    s.wuser = peer;
    s.IMTab->IMmsg->setText(tag);
    sendim(s, false);
    s.IMTab->IMmsg->setText(typed);
    s.wuser = openPeer;
}

// The tag goes to the peer the upload was made for, while the bubble appears only if that chat is
// still open. If the user starts an upload for A and then opens B, A gets the message and B's view
// stays unchanged.
void finishChat(AppState& s, const UploadJob& job) {
    const QString tag = chatMediaTag(job.mediatype, mediaUrl(s, job));
    sendIntoChat(s, job.peer, tag);
    if (is(job.mediatype, "IMAGE")) {
        if (chatOpenWith(s, job.peer)) {
            // The chat picture is drawn from the bytes kept in the job, because the temporary file
            // has been deleted by now.
            s.sentimfile = true;
            loadChatPicture(s, job.jpegBytes);
        }
        return;
    }
    ui::hide(s.messageTab);
    if (is(job.mediatype, "AUDIO"))
        ui::hide(s.recordingTab);
    if (chatOpenWith(s, job.peer))
        addimmsg(s, tag, QStringLiteral("O"),
                 getDate(s, s.platform.clock->now(), QStringLiteral("SHORT")),
                 is(job.mediatype, "AUDIO") ? QStringLiteral("AUD") : QStringLiteral("VID"), false);
}

// Group media go only to the group the upload was for.
void finishGroup(AppState& s, const UploadJob& job) {
    const QString tag = chatMediaTag(
        is(job.mediatype, "VIDEO") ? job.mediatype : QStringLiteral("IMAGE"), mediaUrl(s, job));
    // The tag would go to whichever group is selected now, so after a change of group it is
    // dropped. It is also dropped when neither the post screen nor the group chat is shown.
    if (groupTarget(s) != job.groupId)
        return;
    if (ui::isShown(s.groupPostTab) && s.groupPostTab->msg) {
        // As in sendIntoChat, the tag borrows the input field and the typed text is put back after
        // sending.
        const QString typed = s.groupPostTab->msg->text();
        s.groupPostTab->msg->setText(tag);
        sendpostgroups(s);
        s.groupPostTab->msg->setText(typed);
    } else if (ui::isShown(s.groupChatTab) && s.groupChatTab->msg) {
        const QString typed = s.groupChatTab->msg->text();
        s.groupChatTab->msg->setText(tag);
        sendconchat(s);
        s.groupChatTab->msg->setText(typed);
        showmsg(s, fixedtext::mediaSentTo + s.groupChatTab->gname->text());
    }
}

void resetWindowProgress(AppState& s) {
    if (s.sendfileTab) {
        s.sendfileTab->sendfileProgress->setProgress(0, 100);
        s.sendfileTab->cancelFile->hide();
    }
}

} // namespace

std::shared_ptr<UploadJob> makeUploadJob(AppState& s, const QString& target,
                                         const QString& mediatype) {
    return jobFromScreens(s, target, mediatype);
}

bool prepareUploadFile(AppState& s, UploadJob& job, const QString& kindWord,
                       const QString& extension) {
    return nameAndFolder(s, job, kindWord, extension);
}

// The name is a random 64-bit number in base 36, so a value of 35 would give "upz". A name already
// taken or a folder that cannot be made costs one of eight tries, after which the null result
// makes nameAndFolder refuse the job.
QString makeUploadFolder(AppState& s) {
    FileStore& files = *s.platform.files;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString folder = kUploadFolders + QStringLiteral("up") +
                               QString::number(QRandomGenerator::system()->generate64(), 36);
        if (!files.exists(Root::AppStorage, folder) && files.makeDir(Root::AppStorage, folder))
            return folder;
    }
    return QString();
}

void removeTempDir(AppState& s, const QString& folder) {
    // A job that failed before it got a folder comes here with an empty name. Without this return,
    // the paths below would be built with no folder in front.
    if (folder.isEmpty())
        return;
    FileStore& files = *s.platform.files;
    // The files go before the folder that holds them. Subfolders are not descended into; the
    // pipeline writes a single file straight into the folder.
    for (const FileEntry& entry : files.list(Root::AppStorage, folder))
        files.remove(Root::AppStorage, folder + QLatin1Char('/') + entry.name);
    files.remove(Root::AppStorage, folder);
    // The shared names are cleared only while they still point at this folder, so an older upload
    // that ends late does not wipe those of a newer one.
    if (s.tempDir == folder) {
        s.tempDir.clear();
        s.temp.clear();
    }
}

void getfiletosend(AppState& s) {
    MediaPicker* picker = s.platform.picker;
    if (picker == nullptr || !picker->canBrowseImages()) {
        showmsg(s, fixedtext::noGallery);
        return;
    }
    const QString target = s.sendfiletype;
    // The target must have been set before the pick, by loadSendFile for instance. The two message
    // targets are not served from the gallery.
    if (!is(target, "FILE") && !is(target, "AVATAR") && !is(target, "IM") && !is(target, "GROUP"))
        return;
    s.mediatype = QStringLiteral("IMAGE");
    auto job = jobFromScreens(s, target, s.mediatype);
    // The form variables can be built before the file has a name, because the gallery and camera
    // forms carry no file name. Their date is therefore the moment of asking, not of sending.
    job->vars = uploadVars(s, *job, UploadPath::Gallery);
    s.pendingUpload = job;
    // The callback holds its own job, so the answer belongs to this pick even if pendingUpload has
    // been replaced meanwhile.
    picker->browseImage([&s, job](const QString& path) { imageSelected(s, job, path); },
                        [&s] { browseCanceled(s); }, [&s] { mediaError(s); });
}

void takemediatosend(AppState& s, const QString& kind) {
    ui::hide(s.sharingSelectTab);
    MediaPicker* picker = s.platform.picker;
    if (picker == nullptr || !picker->hasCamera()) {
        showmsg(s, fixedtext::noCamera);
        return;
    }
    const QString target = s.sendfiletype;
    // Serves as the test for a known target: the URL is null only when the target has no row in
    // the table.
    if (uploadScriptUrl(s, target).isNull())
        return;
    // Any kind other than "VIDEO" counts as a picture, here and in the capture mode below.
    s.mediatype = is(kind, "VIDEO") ? QStringLiteral("VIDEO") : QStringLiteral("IMAGE");
    auto job = jobFromScreens(s, target, s.mediatype);
    job->vars = uploadVars(s, *job, UploadPath::Camera);
    s.pendingUpload = job;
    picker->capture(
        is(kind, "VIDEO") ? MediaPicker::Capture::Video : MediaPicker::Capture::Picture,
        [&s, job](const QString& path) { imageSelected(s, job, path); },
        [&s] { browseCanceled(s); }, [&s] { mediaError(s); });
}

void getvideotosend(AppState& s) {
    MediaPicker* picker = s.platform.picker;
    if (picker == nullptr || !picker->canBrowseVideos()) {
        showmsg(s, fixedtext::noVideoPicker);
        return;
    }
    // No job is made yet, unlike for the gallery: onSelectVideo chooses the target from what is on
    // screen when the answer arrives.
    picker->browseVideo([&s](const QString& path) { onSelectVideo(s, path); },
                        [&s] { onCancelVideo(s); });
}

void onSelectVideo(AppState& s, const QString& path) {
    ui::hide(s.mediaPopupTab);
    s.mediatype = QStringLiteral("VIDEO");
    // The send-file window wins when the chat is shown too. With neither shown, the earlier target
    // stays and must pass the test below.
    if (ui::isShown(s.sendfileTab))
        s.sendfiletype = QStringLiteral("FILE");
    else if (ui::isShown(s.IMTab))
        s.sendfiletype = QStringLiteral("IM");
    // Only the window and the chat take picked videos.
    if (!is(s.sendfiletype, "FILE") && !is(s.sendfiletype, "IM"))
        return;
    auto job = jobFromScreens(s, s.sendfiletype, s.mediatype);
    const QFileInfo info(path);
    if (!info.isFile()) {
        mediaError(s);
        return;
    }
    // Checked before nameAndFolder, so a video that is too large leaves no folder to clean up.
    if (tooLarge(s, *job, info.size()))
        return;
    if (!nameAndFolder(s, *job, QStringLiteral("IMG"), QStringLiteral(".mp4")))
        return;
    // Must follow nameAndFolder, because this form sends the file name as "fname" and would
    // otherwise carry an empty one.
    job->vars = uploadVars(s, *job, UploadPath::PickedVideo);
    // The picked file goes up from where it is; its folder stays empty.
    job->filePath = info.absoluteFilePath();
    s.pendingUpload = job;
    startUpload(s, job);
}

void onCancelVideo(AppState& s) {
    Q_UNUSED(s);
}

void imageSelected(AppState& s, const std::shared_ptr<UploadJob>& job, const QString& path) {
    focusChatSend(s);
    readMediaData(s, job, path);
}

void browseCanceled(AppState& s) {
    focusChatSend(s);
}

// A pick that fails ends without a message; the focus just returns to the chat's send button if
// the chat is shown.
void mediaError(AppState& s) {
    focusChatSend(s);
}

void readMediaData(AppState& s, const std::shared_ptr<UploadJob>& job, const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        mediaError(s);
        return;
    }
    const bool video = is(job->mediatype, "VIDEO");
    // A video goes up unchanged, so its size is known before anything is copied.
    if (video && tooLarge(s, *job, info.size()))
        return;
    if (!nameAndFolder(s, *job, QStringLiteral("IMG"),
                       video ? QStringLiteral(".mp4") : QStringLiteral(".jpg")))
        return;
    // nameAndFolder has just pointed temp at this job's file, so the path is read before another
    // job can move it.
    job->filePath = s.platform.files->absolutePath(Root::AppStorage, s.temp);
    if (is(job->target, "AVMESSAGE"))
        showmsg(s, s.sendingpic);
    if (video) {
        // QFile::copy does not overwrite an existing file, which the fresh folder rules out. The
        // upload then reads the copy and no longer depends on the captured file.
        if (!QFile::copy(info.absoluteFilePath(), job->filePath)) {
            refuse(s, *job);
            return;
        }
        startUpload(s, job);
        return;
    }
    QImageReader reader(info.absoluteFilePath());
    // A rotation noted in the picture's metadata is not applied; the pixels are taken as they are
    // stored.
    reader.setAutoTransform(false);
    // Room for the largest picture taken, four bytes a pixel, in megabytes.
    reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
    // The size is asked for before decoding, so an oversized picture is never unpacked: 8000 x
    // 6000 is 48 million pixels and passes, 10000 x 6000 is 60 million and does not. The product
    // is 64-bit because two large sides could overflow an int. A format that reports no size is
    // turned down as well.
    const QSize size = reader.size();
    QImage picture;
    if (size.isValid() && qint64(size.width()) * size.height() <= kMaxPicturePixels)
        picture = reader.read();
    if (picture.isNull()) {
        // Not a picture this app can draw: nothing is sent.
        removeTempDir(s, job->tempDir);
        mediaError(s);
        return;
    }
    // Set again because a later pick may have put its own job here while this one was open, and
    // imgLoaderComplete takes its job from this field.
    s.pendingUpload = job;
    imgLoaderComplete(s, picture);
}

void imgLoaderComplete(AppState& s, const QImage& picture) {
    const std::shared_ptr<UploadJob> job = s.pendingUpload;
    if (!job)
        return;
    // readMediaData has already filled the folder and path; a pending job without them takes the
    // shared ones.
    if (job->tempDir.isEmpty())
        job->tempDir = s.tempDir;
    if (job->filePath.isEmpty())
        job->filePath = s.platform.files->absolutePath(Root::AppStorage, s.temp);
    if (picture.isNull()) {
        removeTempDir(s, job->tempDir);
        mediaError(s);
        return;
    }
    // Away from WiFi the lower quality makes a smaller upload. Any other value of nettype, an
    // empty one included, counts as not WiFi.
    s.jpgquality = is(s.nettype, "WiFi") ? 60 : 30;
    // Drawn at its own size on opaque white: transparency comes out white.
    QImage ground(picture.size(), QImage::Format_RGB32);
    ground.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter p(&ground);
        p.drawImage(0, 0, picture);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!ground.save(&buffer, "JPEG", s.jpgquality)) {
        refuse(s, *job);
        return;
    }
    // It is the JPEG's size that counts. Nothing has been written yet, but the folder exists and
    // tooLarge does not remove it.
    if (tooLarge(s, *job, jpeg.size())) {
        removeTempDir(s, job->tempDir);
        return;
    }
    QFile out(job->filePath);
    // A short write, as on a full disk, counts as a failure, and refuse deletes the partial file
    // with its folder.
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size()) {
        refuse(s, *job);
        return;
    }
    // Closing flushes the buffered bytes, which must be in the file before the upload reads it by
    // its path.
    out.close();
    s.imageBytes = jpeg;
    // The job keeps its own bytes, since a later picture replaces imageBytes before this upload
    // may have ended.
    job->jpegBytes = jpeg;
    if (is(job->target, "IM"))
        showChatPictureProgress(s, true);
    startUpload(s, job);
}

bool startUpload(AppState& s, const std::shared_ptr<UploadJob>& job) {
    // The newest upload's serial equals uploadSerial. If upload 5 starts while 4 is running, 4 no
    // longer moves the progress bars but still completes or fails normally.
    job->serial = ++s.uploadSerial;
    if (is(job->mediatype, "VIDEO"))
        showChatPictureProgress(s, true);
    setStatus(s, job->fileName);
    MultipartUpload upload;
    upload.url = job->url;
    upload.vars = job->vars;
    upload.filePath = job->filePath;
    upload.fileName = job->fileName;
    upload.httpsPort = job->httpsPort;
    UploadHandlers handlers;
    // The handlers share the job but hold the AppState by reference, so it has to outlive the
    // transfer.
    handlers.progress = [&s, job](qint64 sent, qint64 total, qint64) {
        progressHandler(s, *job, sent, total);
    };
    handlers.completed = [&s, job] { uploadComplete(s, *job); };
    handlers.failed = [&s, job](TransportError failure) { fileuploadioError(s, *job, failure); };
    // An upload that cannot start ends through the same failure handler as a broken one, so
    // callers have nothing to clean up when this returns false.
    if (job->url.isEmpty() ||
        !startMultipartUpload(s.platform.network, upload, std::move(handlers))) {
        fileuploadioError(s, *job, TransportError::Stream);
        return false;
    }
    return true;
}

void progressHandler(AppState& s, const UploadJob& job, qint64 sent, qint64 total) {
    // A total of 0 says nothing yet; an older upload no longer moves the bars.
    if (total <= 0 || job.serial != s.uploadSerial)
        return;
    if (s.sendfileTab)
        s.sendfileTab->sendfileProgress->setProgress(double(sent), double(total));
    setChatPictureProgress(s, sent, total);
}

void uploadComplete(AppState& s, const UploadJob& job) {
    // Deletes only what lies in the job's folder. A video chosen in the video picker is sent from
    // its own place and is not touched.
    removeTempDir(s, job.tempDir);
    resetWindowProgress(s);
    showChatPictureProgress(s, false);
    if (is(job.target, "AVATAR")) {
        s.upic = s.avatarurl + s.user + QStringLiteral(".jpg");
        if (s.profileTab && s.profileTab->aloader) {
            s.profileTab->aloader->resize(160, 160);
            s.profileTab->aloader->load(*s.platform.network, QUrl(s.upic));
        }
    } else if (is(job.target, "IM")) {
        finishChat(s, job);
    } else if (is(job.target, "AVMESSAGE") || is(job.target, "AAVMESSAGE")) {
        ui::hide(s.recordingTab);
        showmsg(s, fixedtext::messageSentTo + job.recipient);
    } else if (is(job.target, "GROUP")) {
        finishGroup(s, job);
    }
    // Replaces the file name that startUpload put there. Only "FILE" leaves a sent text; the other
    // targets have their own sign of success or none.
    setStatus(s, is(job.target, "FILE") ? s.filesent : QStringLiteral(""));
}

// Also called for jobs that never reached the network. The reason is not shown: chat and message
// targets get the general text in a box, the others only in the window's status line, to which
// refuse adds a box.
void fileuploadioError(AppState& s, const UploadJob& job, TransportError failure) {
    Q_UNUSED(failure);
    removeTempDir(s, job.tempDir);
    resetWindowProgress(s);
    setStatus(s, s.errorsendingfile);
    showChatPictureProgress(s, false);
    if (is(job.target, "IM")) {
        ui::hide(s.recordingTab);
        showmsg(s, s.errorsendingfile);
    } else if (is(job.target, "AVMESSAGE") || is(job.target, "AAVMESSAGE")) {
        // The banner said "sending": it goes, and the failure shows instead.
        ui::hide(s.recordingTab);
        showmsg(s, s.errorsendingfile);
    }
}

} // namespace ozlet
