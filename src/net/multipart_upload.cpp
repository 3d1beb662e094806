/*
 * Posts a file and its form variables as one multipart body and reports through the caller's
 * handlers. startMultipartUpload does all that can fail early, then builds the parts, posts them
 * and returns; the rest runs in lambdas connected to the reply. The reply comes to own the
 * multipart, which owns the file, so deleting the reply frees all three. The handlers live in one
 * shared object held by the progress and finished lambdas.
 */
#include "net/multipart_upload.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>
#include <memory>

namespace ozlet {

namespace {

// The file part's device: a file that counts what was read from it, so the progress can tell
// how far reading runs ahead of sending.
class CountingFile : public QFile {
public:
    explicit CountingFile(const QString& path, QObject* parent) : QFile(path, parent) {}
    qint64 bytesReadSoFar() const { return m_read; }

protected:
    // QIODevice calls this whenever it needs bytes from the file, so the count includes what it
    // reads ahead into its own buffer. End of file (0) and errors (-1) add nothing.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = QFile::readData(data, maxSize);
        if (n > 0)
            m_read += n;
        return n;
    }

private:
    qint64 m_read = 0;
};

// A quoted header value cannot hold a quote, a backslash or a line break.
QByteArray quotedName(const QString& name) {
    QByteArray out;
    for (const char c : name.toUtf8()) {
        // A raw quote would end the value early and a line break would end the header line. Each
        // becomes "%" and two hex digits: a quote gives "%22", and a line feed gives "A", padded
        // to "%0A".
        if (c == '"' || c == '\\' || c == '\r' || c == '\n')
            out += '%' + QByteArray::number(uchar(c), 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

QHttpPart textPart(const QString& name, const QString& value) {
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QByteArray("form-data; name=\"") + quotedName(name) + '"');
    part.setBody(value.toUtf8());
    return part;
}

} // namespace

bool startMultipartUpload(QNetworkAccessManager* network, const MultipartUpload& upload,
                          UploadHandlers handlers) {
    if (!network)
        return false;
    // With Post the variables stay out of the URL; here they only help decide the upgrade to
    // https.
    const QUrl target(effectiveUrl(upload.url, Method::Post, upload.vars, upload.httpsPort));
    if (!target.isValid() ||
        (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https")))
        return false;

    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto* file = new CountingFile(upload.filePath, multipart);
    // Opened before anything is sent, so a failure can still be told by the return value. Deleting
    // the multipart deletes the file object too, as its child.
    if (!file->open(QIODevice::ReadOnly)) {
        delete multipart;
        return false;
    }
    for (const auto& [name, value] : upload.vars.items())
        multipart->append(textPart(name, value));
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"Filedata\"; filename=\"") +
                           quotedName(upload.fileName) + '"');
    filePart.setHeader(QNetworkRequest::ContentTypeHeader,
                       QByteArrayLiteral("application/octet-stream"));
    // The part keeps only a pointer to the device, so the file must stay open and alive until the
    // body has been sent.
    filePart.setBodyDevice(file);
    multipart->append(filePart);

    QNetworkRequest request(target);
    request.setTransferTimeout(upload.transferTimeoutMs);
    const bool credential = carriesCredential(upload.vars);
    // Under the manual policy a 3xx arrives as the final answer without a network error; the
    // status test in the finished handler turns it into a failure.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         credential ? QNetworkRequest::ManualRedirectPolicy
                                    : QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network->post(request, multipart);
    // The body is read while the upload runs, so the multipart must outlive this function; the
    // reply to own it exists only after post().
    multipart->setParent(reply);

    auto shared = std::make_shared<UploadHandlers>(std::move(handlers));
    // Becomes null if the file is destroyed first, and progress then reports 0 bytes read.
    QPointer<CountingFile> counted(file);
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [shared, counted](qint64 sent, qint64 total) {
                         if (shared->progress)
                             shared->progress(sent, total, counted ? counted->bytesReadSoFar() : 0);
                     });
    // The answer is not read: what arrives is dropped.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->readAll(); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [shared, reply] {
        // Deferred because the reply is still emitting its own signal here.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = reply->error();
        // Without an HTTP status the attribute converts to 0, which falls outside the range and
        // counts as a failure.
        if (error == QNetworkReply::NoError && status >= 200 && status <= 299) {
            if (shared->completed)
                shared->completed();
            return;
        }
        const bool tls = error == QNetworkReply::SslHandshakeFailedError ||
                         error == QNetworkReply::InsecureRedirectError;
        if (shared->failed)
            shared->failed(tls ? TransportError::Security : TransportError::Stream);
    });
    return true;
}

} // namespace ozlet
