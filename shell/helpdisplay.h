// The program's help: made only when the help file lies beside the program. A topic opens the
// file in the desktop's viewer for it, which finds topics by its own index.
#pragma once

#include <QString>

#include <memory>

class HelpDisplay {
public:
    explicit HelpDisplay(const QString &helpFile) : file_(helpFile) {}

    const QString &file() const { return file_; }
    // Opens the help file for the topic; false when the desktop could not open it.
    bool showTopic(const QString &topic) const;

    // The help object for the program's help file "Lumetra.hlp" in folder (the program's folder
    // when empty); nullptr when the file is not there.
    static std::unique_ptr<HelpDisplay> forProgram(const QString &folder = {});

private:
    QString file_;
};
