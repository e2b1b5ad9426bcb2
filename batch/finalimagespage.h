// BEFINALIMAGESWIN, the batch editor's "Final Images" page: format, folder, naming rule with its
// two texts, overwrite rule, and the JPEG quality and progressive flag of the job. Every setting
// lives in a control; the editor reads and writes them through the properties.
#pragma once

#include "platform/gui/dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSlider;

class BEFINALIMAGESWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit BEFINALIMAGESWIN(QWidget *owner);

    int FORMATTYPE() const;
    void setFORMATTYPE(long long code);
    QString FOLDER() const;
    void setFOLDER(const QString &folder);
    int NAMING() const;
    void setNAMING(long long rule);
    QString THEPREFIX() const;
    void setTHEPREFIX(const QString &text);
    QString THESUFFIX() const;
    void setTHESUFFIX(const QString &text);
    int OVERWRITE() const;
    void setOVERWRITE(long long rule);
    int JPGQUALITY() const;
    void setJPGQUALITY(long long quality);
    bool PROGRESSIVE() const;
    void setPROGRESSIVE(bool on);

    QComboBox *formatList() const;
    QLineEdit *edit(const char *name) const;
    QRadioButton *radio(const char *name) const;
    QSlider *qualitySlider() const;
    QCheckBox *progressiveBox() const;

public slots:
    void PBBROWSE();

protected:
    void POSTINIT() override;
    void BUTTONCLICK(const gui::ControlEvent &event) override;
    void EDITCHANGE(const gui::ControlEvent &event) override;
    void HORIZONTALSLIDE(const gui::ControlEvent &event) override;
    // On a tab control the page is laid out by the tab; it never places itself.
    void showEvent(QShowEvent *event) override;

private:
    void ADJUSTCONTROLS();
};
