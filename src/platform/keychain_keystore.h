#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

#include "platform/keystore.h"

namespace ozlet {

// The desktop key store: the key lives in the Secret Service through qtkeychain; where none
// answers in time, in a per-install key file (mode 0600, folder 0700). The key is fetched once,
// before the start-up routine reads the saved login, because the routine runs in one go.
class KeychainKeyStore : public QObject, public KeyStore {
    Q_OBJECT
public:
    // keyFolder holds the fallback key file.
    explicit KeychainKeyStore(QString keyFolder, QObject* parent = nullptr);

    // Fetches (or makes) the key and calls done once, at the latest after timeoutMs.
    void prepare(int timeoutMs, std::function<void()> done);
    QByteArray appKey() const override { return m_key; }

    // The file fallback alone: reads the key file, making it with a fresh key when missing.
    static QByteArray keyFromFile(const QString& keyFolder);

private:
    void finish(const QByteArray& key);
    void useFile();

    QString m_keyFolder;
    QByteArray m_key;
    std::function<void()> m_done;
    bool m_finished = false;
};

} // namespace ozlet
