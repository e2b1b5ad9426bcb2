// What the "Thumbnails" and "Actual Images" pages share: the format list, the naming and
// overwrite groups, the JPEG quality edit mirrored by its slider, and the list of processing
// commands with its five buttons.
#pragma once

#include "batch/websettingspage.h"

namespace gui { class ListBox; }

class ImageOutputPage : public WebSettingsPage {
    Q_OBJECT
public:
    // The command list (the array in the settings).
    rt::Value commands() const { return commands_; }
    gui::ListBox *commandList() const;
    void UPDATELB();

public slots:
    void PBADD();
    void PBREMOVE();
    void PBMOVEUP();
    void PBMOVEDOWN();
    void PBDETAILS();

protected:
    // Positions of the shared values in the page's settings array.
    struct Positions { int format, folder, naming, suffix, prefix, overwrite, commands, quality, progressive; };
    ImageOutputPage(const QString &className, QWidget *owner, Positions positions);

    void fillFormats();
    void showShared();
    void readShared();

    void EDITCHANGE(const gui::ControlEvent &event) override;
    void HORIZONTALSLIDE(const gui::ControlEvent &event) override;

    rt::Value commands_;

private:
    void selectRow(int row);
    void qualityChanged();

    Positions pos_;
    bool syncing_ = false;
};
