#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// One upload as it was asked for: everything its request and its completion need, copied when
// it starts, so that a later pick or upload cannot change it.
struct UploadJob {
    quint32 serial = 0;
    QString target; // the UploadTarget: "FILE", "AVATAR", "IM", "GROUP", "AVMESSAGE", "AAVMESSAGE"
    QString mediatype; // "IMAGE", "VIDEO", "AUDIO"
    QString url;       // the script
    int httpsPort = -1;
    RequestVars vars;
    QString recipient; // the send-file window's recipient field
    QString peer;      // the chat peer
    QString groupId;   // the group media target
    qint64 sizeLimit = 0;
    QString fileName;     // the UploadFileName
    QString tempDir;      // its temporary folder in app storage
    QString filePath;     // the file sent, an absolute path
    QByteArray jpegBytes; // a picture's re-encoded bytes, for the chat's picture
};

// How the media of an upload came.
enum class UploadPath { Gallery, Camera, PickedVideo, Voice };

// The script URL of a target ("" for an unknown one) and its base field's secure port.
QString uploadScriptUrl(const AppState& s, const QString& target, int* httpsPort = nullptr);

// The form variables of the job's request for the path, the job's target, recipient, peer and
// group filled in.
RequestVars uploadVars(const AppState& s, const UploadJob& job, UploadPath path);

// "0", or "2" for a platform "I"/"A" peer from 5335 and a "P"/"M" peer from 7540.
QString uploadVer(const AppState& s, const QString& peer);

// The date in the form the request's `date` carries: "Thu Mar 5 09:07:03 GMT+0100 2026".
QString uploadDate(const QDateTime& local);

// The full year, the month from 0, the day, hours, minutes and seconds, without leading zeros.
QString uploadStamp(const QDateTime& local);

// The peer part of a target's file name: the chat peer for "IM" and "AVATAR", "GRP-" and the
// group id for "GROUP", else the recipient.
QString uploadPeerPart(const UploadJob& job);

// own user + peer part + kind word + stamp + extension; null when it cannot be a file name
// (a peer part or name that is no single safe path component).
QString uploadFileName(const AppState& s, const UploadJob& job, const QString& kindWord,
                       const QString& extension);

// The URL the peer fetches an upload's stored name from. A video or voice upload announces the
// server's converted copy: its last three characters become "flv".
QString mediaUrl(const AppState& s, const UploadJob& job);

// The chat or group text that is the one media reference.
QString chatMediaTag(const QString& mediatype, const QString& url);

} // namespace ozlet
