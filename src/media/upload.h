#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;
struct UploadJob;

// The upload pipeline and the send-file window.

// Wires the send-file window and places the recording banner.
void setupFileScreens(AppState& s);
// Shows the send-file window for the recipient; kind "FILE" or "AVATAR".
void loadSendFile(AppState& s, const QString& label, const QString& kind = QStringLiteral("FILE"));
// Hides the send-file window.
void CloseSendFile(AppState& s);

// Starts an upload of a picture from the gallery for the current target.
void getfiletosend(AppState& s);
// Starts an upload of a camera picture ("IMAGE") or video ("VIDEO") for the current target.
void takemediatosend(AppState& s, const QString& kind = QStringLiteral("IMAGE"));
// Opens the video picker.
void getvideotosend(AppState& s);
// The video picker's answers.
void onSelectVideo(AppState& s, const QString& path);
void onCancelVideo(AppState& s);

// The gallery's and camera's answers: the picked file, a cancel, a failure.
void imageSelected(AppState& s, const std::shared_ptr<UploadJob>& job, const QString& path);
void browseCanceled(AppState& s);
void mediaError(AppState& s);
// Reads the pick into the job's temporary folder and goes on to the picture step or the upload.
void readMediaData(AppState& s, const std::shared_ptr<UploadJob>& job, const QString& path);
// The picture step for the pending upload (pendingUpload): drawn on white, re-encoded as JPEG
// at its own size, written to temp and uploaded.
void imgLoaderComplete(AppState& s, const QImage& picture);

// Posts the job's file; false when it could not start (the job then ends as a failure).
bool startUpload(AppState& s, const std::shared_ptr<UploadJob>& job);
// The upload's events.
void progressHandler(AppState& s, const UploadJob& job, qint64 sent, qint64 total);
void uploadComplete(AppState& s, const UploadJob& job);
void fileuploadioError(AppState& s, const UploadJob& job, TransportError failure);
// Deletes a temporary folder with the files in it.
void removeTempDir(AppState& s, const QString& folder);

// A job for the target from the window's recipient, the chat peer, the group target and the
// size limit as they stand now.
std::shared_ptr<UploadJob> makeUploadJob(AppState& s, const QString& target,
                                         const QString& mediatype);
// Names the job's file (user, peer part, kind word, stamp, extension) and gives it a fresh
// temporary folder, temp naming the file in it; false, with the failure shown, when either
// cannot be had.
bool prepareUploadFile(AppState& s, UploadJob& job, const QString& kindWord,
                       const QString& extension);
// A fresh temporary folder for one upload in app storage; null when none can be made.
QString makeUploadFolder(AppState& s);

// The most bytes one upload sends, against filling memory and disk.
inline constexpr qint64 kMaxUploadBytes = 30'000'000;

// The largest picture, in pixels, the pipeline decodes.
inline constexpr qint64 kMaxPicturePixels = 50'000'000;

// Starts an upload of a video picked from the phone.
void getvideotosend(AppState& s);

} // namespace ozlet
