#pragma once
#include <QDialog>

class Shell;
struct DesktopAddresses;
class QFrame;
class QLabel;
class QPushButton;

// The About box: the product's name and version, the support mail address and the web site
// as links that the shell opens, and OK (default and cancel button).
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    /// The link labels' addresses and the shell that opens them (until then a click does
    /// nothing); `shell` must outlive the box.
    void setLinks(Shell& shell, const DesktopAddresses& addresses);

    /// The mail link: opens "mailto:" + Label8's text.
    void Label8Click();
    /// The web link: opens Label9's text.
    void Label9Click();

    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1;
    QLabel* Label2;
    QFrame* Bevel1;
    QLabel* Label6;
    QLabel* Label8;
    QLabel* Label7;
    QLabel* Label9;
    QFrame* Bevel2;
    QLabel* Label3;  // the legal notice
    QFrame* Bevel3;
    QPushButton* BitBtn1;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();

    Shell* shell_ = nullptr;
};
