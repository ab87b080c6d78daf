#include "desktop/UpdateCheck.h"

#include "Version.h"
#include "desktop/BuildNumber.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QUrl>
#include <utility>

UpdateCheck::UpdateCheck(Dialogs& dialogs, Shell& shell, HttpGetFunction get,
                         CheckingView& view, const DesktopAddresses& addresses,
                         QString localVersion)
    : dialogs_(dialogs), shell_(shell), get_(std::move(get)), view_(view), addresses_(addresses),
      localVersion_(std::move(localVersion)) {}

QString UpdateCheck::defaultLocalVersion() { return QStringLiteral(SONABEL_VERSION); }

void UpdateCheck::Checkforupdate1Click() {
    // The window stays responsive during the request, so the command can come again.
    if (running_) return;
    running_ = true;
    struct Reset { bool& flag; ~Reset() { flag = false; } } reset{running_};

    QString localVersion = localVersion_;
    view_.showChecking();
    HttpGetResult answer;
    try {
        answer = get_(QUrl(addresses_.UpdateUrl), kTimeoutMs, kMaxAnswerBytes);
    } catch (...) {  // the network part could not be loaded: its message, without the dialog
        view_.hideChecking();
        throw;
    }
    if (!answer.ok) localVersion.clear();  // a failed request is remembered this way
    view_.hideChecking();

    if (localVersion.isEmpty()) {
        dialogs_.messageBox(kConnectionMessage, "Sonabel", MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    // A server script's output may end with a line end or begin with blanks: white space
    // around the answer is not part of the number (inside it, it still is).
    const int serverBuild = BuildNumberOf(QString::fromUtf8(answer.body.trimmed()));
    const int localBuild = BuildNumberOf(localVersion);
    if (localBuild < serverBuild) {
        dialogs_.messageBox(kDownloadMessagePrefix + addresses_.WebSiteUrl, "Sonabel",
                            MsgIcon::Information, MsgButtons::Ok);
        shell_.open(addresses_.WebSiteUrl);
    } else {
        dialogs_.messageBox(kNoNewerMessage, "Sonabel", MsgIcon::Information, MsgButtons::Ok);
    }
}
