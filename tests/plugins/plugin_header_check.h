/* The record layouts of corvane/plugin.h as the C compiler sees them. */
#ifndef CORVANE_PLUGIN_HEADER_CHECK_H
#define CORVANE_PLUGIN_HEADER_CHECK_H

#include <stddef.h>

#include <corvane/plugin.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef CRVNP_TEXT_ARRAY(3) CorvaneTextArrayOf3;

struct CorvanePluginLayout {
    size_t pointer_size;
    size_t start_record_size;
    size_t start_name;
    size_t start_author;
    size_t start_description;
    size_t start_variable_names;
    size_t start_variable_descriptions;
    size_t choose_record_size;
    size_t choose_command;
    size_t choose_caption;
    size_t choose_image;
    size_t text_array_items; /* offset of Items in a CRVNP_TEXT_ARRAY */
    /* Items of a counted array of "a", "b", "c" built with CRVNP_TEXT_ARRAY in C. */
    const char* const* sample_items;
};

void corvane_plugin_layout_in_c(struct CorvanePluginLayout* layout);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_PLUGIN_HEADER_CHECK_H */
