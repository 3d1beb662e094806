#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace ozlet::test {

// Records where each request was going and fails it locally, so a host a test cannot reach
// still shows the URL the client chose.
class RecordingNetwork : public QNetworkAccessManager {
public:
    QList<QUrl> seen;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        seen.append(request.url());
        QNetworkRequest nowhere(request);
        nowhere.setUrl(QUrl());
        return QNetworkAccessManager::createRequest(op, nowhere, data);
    }
};

} // namespace ozlet::test
