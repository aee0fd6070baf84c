#pragma once
// A program running on a settings store whose disk refuses its changes (a
// read-only disk): every change is kept in memory for the run. Each round
// writes the same forty values, with new texts, and reads them back, as a
// program that writes its whole settings whenever one of them changes does.

#include <QByteArray>
#include <QString>

namespace benchsupport {

class KeptSettingsRounds {
public:
    // A store of its own in `folder`, on a disk that refuses every file
    // made in that folder from now on (the file layer fails as a read-only
    // disk does).
    explicit KeptSettingsRounds(const QString& folder);
    ~KeptSettingsRounds(); // the disk mended, the kept changes forgotten
    KeptSettingsRounds(const KeptSettingsRounds&) = delete;
    KeptSettingsRounds& operator=(const KeptSettingsRounds&) = delete;

    // Forty writes and forty reads; false when a read did not give back what was written.
    bool round();

private:
    QByteArray configHome_; // the settings folder before
    int rounds_ = 0;
};

} // namespace benchsupport
