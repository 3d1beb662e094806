#pragma once

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrl>

namespace ozlet::test {

// A network manager that notes every request the moment the app sends it, by the script (the
// last path segment), so a test can count requests without waiting for a server.
class CountingNetwork : public QNetworkAccessManager {
public:
    QStringList scripts;

    int count(const QString& script) const { return int(scripts.count(script)); }

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        scripts.append(request.url().path().section(QLatin1Char('/'), -1));
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

} // namespace ozlet::test
