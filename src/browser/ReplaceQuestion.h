#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The "Confirm" dialog shown for each file that a drop would replace. Its answers are the
// modal results: btYES 6, BitBtn1 "Yes to All" 10, btNO 7, BitBtn2 "No to All" 9,
// btCANCEL 2. Yes has the focus when it shows; Escape answers No; the close box Cancel.
class ReplaceQuestion : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceQuestion(QWidget* parent = nullptr);

    /// Fills stDST with the file that is there and stSRC with the one that would replace it.
    void setPaths(const QString& destination, const QString& source);

    QLabel* Label1 = nullptr;
    QLabel* stDST = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* stSRC = nullptr;
    QPushButton* btYES = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btNO = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* btCANCEL = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    /// Escape and any other rejection answer No, as the form's cancel button is btNO.
    void reject() override;

private:
    bool answered_ = false;  // a button ended the dialog; the close box did not
};
