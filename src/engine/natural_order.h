#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The order in which device folders, profile files and plug-ins are taken, so that
// it does not depend on the file system: runs of ASCII digits compare by their
// value ("2.xml" before "10.xml"), other bytes compare with ASCII letters folded to
// lower case ("apple" before "Banana"). Names that are still equal ("1" and "01",
// "a" and "A") are ordered by their bytes ("01" before "1", "A" before "a"), so this is a strict
// total order.
bool NaturalLess(std::string_view left, std::string_view right);

// Sorts names in that order.
void SortNatural(std::vector<std::string>& names);

}  // namespace corvane
