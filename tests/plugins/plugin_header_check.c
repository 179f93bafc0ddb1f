/*
 * The plug-in header as a C plug-in author compiles it, and the record layouts the C
 * compiler gives it, for plugin_header_test.cpp to compare with C++'s and with the
 * contract.
 */
#include <corvane/plugin.h>

#include <stddef.h>

#include "plugin_header_check.h"

static CorvaneTextArrayOf3 sample = {-1, 3, {"a", "b", "c"}};

void corvane_plugin_layout_in_c(struct CorvanePluginLayout* layout) {
    layout->pointer_size = sizeof(void*);
    layout->start_record_size = sizeof(TCRVNP_StartRecord);
    layout->start_name = offsetof(TCRVNP_StartRecord, Name);
    layout->start_author = offsetof(TCRVNP_StartRecord, Author);
    layout->start_description = offsetof(TCRVNP_StartRecord, Description);
    layout->start_variable_names = offsetof(TCRVNP_StartRecord, VariableNames);
    layout->start_variable_descriptions = offsetof(TCRVNP_StartRecord, VariableDescriptions);
    layout->choose_record_size = sizeof(TChooseActionRecord);
    layout->choose_command = offsetof(TChooseActionRecord, Command);
    layout->choose_caption = offsetof(TChooseActionRecord, Caption);
    layout->choose_image = offsetof(TChooseActionRecord, Image);
    layout->text_array_items = offsetof(CorvaneTextArrayOf3, Items);
    layout->sample_items = sample.Items;
}
