#pragma once

#include <QString>
#include <functional>

#include "net/request_slot.h"

class QNetworkAccessManager;

namespace ozlet {

// One file posted as a multipart form: the form variables as text parts, then the file in the
// part "Filedata" under fileName, read from disk as it is sent (never whole into memory).
struct MultipartUpload {
    QString url;
    RequestVars vars;
    QString filePath; // an absolute path on this machine
    QString fileName; // the name the server is told
    int httpsPort = -1;
    int transferTimeoutMs = kTransferTimeoutMs;
};

struct UploadHandlers {
    // Bytes of the body sent of its total, and the bytes read from the file so far.
    std::function<void(qint64 sent, qint64 total, qint64 fileRead)> progress;
    std::function<void()> completed;
    std::function<void(TransportError)> failed;
};

// Starts the upload; false when it cannot start (no network, a file that does not open, a URL
// that is not http or https), and then no handler runs. Handlers run later from the event loop,
// completed or failed once. A status outside 200 to 299 is a failure; the answer is not read.
// An http URL is upgraded to https when the variables carry a credential (loopback excepted),
// and a request with a credential follows no redirect.
bool startMultipartUpload(QNetworkAccessManager* network, const MultipartUpload& upload,
                          UploadHandlers handlers);

} // namespace ozlet
