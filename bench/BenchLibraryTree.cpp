// Prints the time to build the play-list library tree (scan, sort) of a library of 2,000
// folders in three levels, made in a temporary folder.
#include "playlists/LibraryTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    const QString root = tmp.path() + "/PlayList/";
    // 20 first-level folders, 9 below each, 10 below each of those: 20 + 180 + 1800 = 2000.
    int folders = 0;
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 9; ++b)
            for (int c = 0; c < 10; ++c) {
                const QString path = QString("%1Artist %2/Album %3/Disc %4").arg(root).arg(a).arg(b).arg(c);
                if (!QDir().mkpath(path)) return 1;
                ++folders;
            }
    folders += 20 + 20 * 9;

    std::vector<double> ms;
    int nodes = 0;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer t;
        t.start();
        const auto tree = BuildPlayListTree(root);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        nodes = tree->subtreeSize() - 1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("library tree: %d folders -> %d nodes; build median %.1f ms, best %.1f ms, "
                "worst %.1f ms (target < 100 ms)\n",
                folders, nodes, ms[ms.size() / 2], ms.front(), ms.back());
    return nodes == folders ? 0 : 1;
}
