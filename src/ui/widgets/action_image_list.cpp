#include "ui/widgets/action_image_list.h"

#include <QImage>
#include <algorithm>

namespace corvane {

TCVActionImageList::TCVActionImageList(std::filesystem::path imagesFolder, CaseFolder folder)
    : imagesFolder_(std::move(imagesFolder)), folder_(std::move(folder)) {}

int TCVActionImageList::IndexOfImage(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) {
        return -1;  // names carry no folder: an icon never comes from outside images/
    }
    const std::string key = folder_.Fold(name);
    const auto known = std::ranges::find(names_, key, &std::pair<std::string, int>::first);
    if (known != names_.end()) {
        return known->second;
    }
    const std::filesystem::path file = imagesFolder_ / std::filesystem::path(std::string(name));
    QImage image;
    if (!image.load(QString::fromStdString(file.string()))) {
        return -1;
    }
    const auto index = static_cast<int>(images_.size());
    images_.append(QPixmap::fromImage(image));
    names_.emplace_back(key, index);
    return index;
}

}  // namespace corvane
