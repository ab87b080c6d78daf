#pragma once
#include "desktop/UpdateCheck.h"

#include <QDialog>

class FindFileAnimation;
class QFrame;
class QLabel;

// The "Checking new version" dialog shown (not modal) while the update check runs.
class UpdateCheckDialog : public QDialog, public CheckingView {
    Q_OBJECT
public:
    explicit UpdateCheckDialog(QWidget* parent = nullptr);

    /// lbComment names the host: "Connecting to host: " + the web-site address + " ...".
    void setWebSiteUrl(const QString& webSiteUrl);

    void showChecking() override;
    void hideChecking() override;

    QFrame* Bevel1;
    QLabel* lbComment;
    FindFileAnimation* Animate;

protected:
    void resizeEvent(QResizeEvent* e) override;
};
