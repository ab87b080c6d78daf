#pragma once
#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class WindowPlacement;
struct UserSettings;

// The Options dialog OptForm: created once at start-up, shown modally, only hidden between
// uses, so its controls and its page keep their state. OK ends it with ModalResult::Ok,
// Cancel, Esc and the close button with ModalResult::Cancel.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent = nullptr);
    ~OptionsDialog() override;

    /// Step 1 of the Options command: the settings into the controls, in the order that lets
    /// the caption interlock act on the stored values.
    void copyFrom(const UserSettings& s);
    /// Every control back into its field.
    void copyTo(UserSettings& s) const;

    /// Selected index of the radio group rgKBM (0..3).
    int kbmIndex() const;
    void setKbmIndex(int index);

    // The dialog's events.
    void tbFolderTimeChange();
    void tbIntroChange();
    void cbShowTitleInCaptionClick();
    void cbShowTimeInCaptionClick();

    QTabWidget* PageControl1 = nullptr;
    QCheckBox* cbMinToTray = nullptr;
    QCheckBox* cbShowHints = nullptr;
    QCheckBox* cbShowFullPathInTip = nullptr;
    QCheckBox* cbShowTitleInCaption = nullptr;
    QCheckBox* cbShowTimeInCaption = nullptr;
    QCheckBox* cbWarnIfPlay = nullptr;
    QCheckBox* cbWarnReadOnly = nullptr;
    QGroupBox* rgKBM = nullptr;
    QSlider* tbFolderTime = nullptr;
    QLabel* Label3 = nullptr;  // beside tbFolderTime: "0.3 sec"
    QCheckBox* cbHotTrack = nullptr;
    QCheckBox* cbSwitch = nullptr;
    QCheckBox* cbReadTime = nullptr;
    QCheckBox* cbAutostart = nullptr;
    QCheckBox* cbWarningEmpty = nullptr;
    QSlider* tbIntro = nullptr;
    QLabel* Label5 = nullptr;  // beside tbIntro: "20 sec"
    QCheckBox* cbTrackPlaying = nullptr;
    QCheckBox* cbAutoEmpty = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    /// "0.3 sec" for position 3: tenths of a second in the shortest decimal form.
    static QString folderTimeText(int position);
    /// "20 sec" for position 20.
    static QString introText(int position);

public slots:
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fitToContents();
    QWidget* buildGeneralPage();
    QWidget* buildFileListPage();
    QWidget* buildPlayListPage();
    QCheckBox* checkBox(const char* name, const QString& caption);

    QButtonGroup* kbmButtons_ = nullptr;
    std::unique_ptr<WindowPlacement> placement_;
};
