#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/case_folder.h"

namespace corvane {

// The icons of action lines, loaded once each from the images folder and served by
// index. Indices are handed out in the order of first requests and stay valid for
// the whole run. User-interface thread only.
class TCVActionImageList {
  public:
    explicit TCVActionImageList(std::filesystem::path imagesFolder,
                                CaseFolder folder = CaseFolder());

    // The index of the icon file name (no folder), looked up without regard to letter
    // case; the file is loaded at the first request. -1 when there is no such file, or
    // when it is not a picture, so that the line is shown without an icon; a file that
    // appears later is found at the next request.
    int IndexOfImage(std::string_view name);

    // The loaded icons, in index order, for a list's small images.
    const QList<QPixmap>& Images() const { return images_; }

  private:
    std::filesystem::path imagesFolder_;
    CaseFolder folder_;
    std::vector<std::pair<std::string, int>> names_;  // folded name, index
    QList<QPixmap> images_;
};

}  // namespace corvane
