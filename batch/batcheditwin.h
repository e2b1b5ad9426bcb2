// BATCHEDITWIN, the batch image editor: the source-images, final-images and editing-commands
// pages on a tab control, the preview check box, and Go, Close, Help, Save Settings and Load
// Settings. Go checks the choices and runs the batch; the settings buttons keep the output
// settings and the command list as batch settings records (category "4") of the system database.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

#include <QStringList>

class BEACTIONSWIN;
class BEFINALIMAGESWIN;
class BESOURCEIMAGESWIN;
class QCheckBox;
namespace gui { class TabControl; }

class BATCHEDITWIN : public gui::Dialog {
    Q_OBJECT
public:
    // files: the image explorer's selection, or nullptr.
    BATCHEDITWIN(QWidget *owner, const QStringList *files = nullptr);

    BESOURCEIMAGESWIN *sourcePage() const { return source_; }
    BEFINALIMAGESWIN *finalPage() const { return final_; }
    BEACTIONSWIN *actionsPage() const { return actions_; }
    gui::TabControl *tabs() const;
    QCheckBox *showThumbBox() const;

    // The nine values of a batch settings record, from the pages.
    rt::Value settingsValues() const;
    // Writes a record's values into the pages; the source selection is kept.
    void takeSettings(const rt::Value &values);

public slots:
    void PBGO();
    void PBCLOSE();
    void PBCANCEL() { PBCLOSE(); }
    void PBHELP();
    void PBSAVESETTINGS();
    void PBLOADSETTINGS();

private:
    BESOURCEIMAGESWIN *source_ = nullptr;
    BEFINALIMAGESWIN *final_ = nullptr;
    BEACTIONSWIN *actions_ = nullptr;
};
