/*
 * An ALSA control plug-in for the mixer tests: a sound card without hardware. Its
 * elements and their values live in a text file named by the environment variable
 * CORVANE_TEST_MIXER_STATE, read when the control device is opened and written back
 * after every change. Opening fails when the file cannot be read, which makes a
 * system without a sound device.
 *
 * One element a line; names come last and may hold spaces:
 *   int  <count> <min> <max> <value>... <name>
 *   bool <count> <value>... <name>
 *   enum <count> <items> <item name>... <value>... <name>
 * A type written with a leading "!" marks the element inactive.
 */
#include <alsa/asoundlib.h>
#include <alsa/control_external.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#define MAX_ELEMENTS 32
#define MAX_VALUES 8
#define MAX_ITEMS 8
#define NAME_SIZE 44

enum element_type { TYPE_INT, TYPE_BOOL, TYPE_ENUM };

struct element {
    char name[NAME_SIZE];
    enum element_type type;
    int inactive;
    unsigned int count;
    long min, max;
    unsigned int items;
    char item_names[MAX_ITEMS][NAME_SIZE];
    long values[MAX_VALUES];
};

struct test_card {
    snd_ctl_ext_t ext;
    char path[4096];
    unsigned int count;
    struct element elements[MAX_ELEMENTS];
};

static const char* skip_blanks(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    return text;
}

/* Reads one whitespace-separated word into word; returns the text after it. */
static const char* read_word(const char* text, char* word, size_t size) {
    size_t length = 0;
    text = skip_blanks(text);
    while (*text != '\0' && *text != ' ' && *text != '\t' && *text != '\n') {
        if (length + 1 < size) {
            word[length++] = *text;
        }
        ++text;
    }
    word[length] = '\0';
    return text;
}

static int read_long(const char** text, long* value) {
    char* end = NULL;
    const char* start = skip_blanks(*text);
    *value = strtol(start, &end, 10);
    if (end == start) {
        return -1;
    }
    *text = end;
    return 0;
}

static int parse_line(const char* text, struct element* element) {
    char word[NAME_SIZE];
    long number = 0;
    unsigned int i;
    memset(element, 0, sizeof(*element));
    text = read_word(text, word, sizeof(word));
    if (word[0] == '\0') {
        return 1; /* blank line */
    }
    const char* type = word;
    if (*type == '!') {
        element->inactive = 1;
        ++type;
    }
    if (strcmp(type, "int") == 0) {
        element->type = TYPE_INT;
    } else if (strcmp(type, "bool") == 0) {
        element->type = TYPE_BOOL;
        element->max = 1;
    } else if (strcmp(type, "enum") == 0) {
        element->type = TYPE_ENUM;
    } else {
        return -1;
    }
    if (read_long(&text, &number) < 0 || number < 1 || number > MAX_VALUES) {
        return -1;
    }
    element->count = (unsigned int)number;
    if (element->type == TYPE_INT &&
        (read_long(&text, &element->min) < 0 || read_long(&text, &element->max) < 0)) {
        return -1;
    }
    if (element->type == TYPE_ENUM) {
        if (read_long(&text, &number) < 0 || number < 1 || number > MAX_ITEMS) {
            return -1;
        }
        element->items = (unsigned int)number;
        for (i = 0; i < element->items; ++i) {
            text = read_word(text, element->item_names[i], NAME_SIZE);
        }
    }
    for (i = 0; i < element->count; ++i) {
        if (read_long(&text, &element->values[i]) < 0) {
            return -1;
        }
    }
    text = skip_blanks(text);
    size_t length = strcspn(text, "\n");
    if (length == 0 || length >= NAME_SIZE) {
        return -1;
    }
    memcpy(element->name, text, length);
    return 0;
}

static int load_state(struct test_card* card) {
    char line[512];
    FILE* file = fopen(card->path, "r");
    if (file == NULL) {
        return -ENOENT;
    }
    card->count = 0;
    while (fgets(line, sizeof(line), file) != NULL) {
        if (card->count == MAX_ELEMENTS) {
            break;
        }
        const int parsed = parse_line(line, &card->elements[card->count]);
        if (parsed < 0) {
            fclose(file);
            return -EINVAL;
        }
        if (parsed == 0) {
            ++card->count;
        }
    }
    fclose(file);
    return 0;
}

/* Writes the state to a fresh file and renames it over the old one, so a reader
 * never sees half a file. */
static int save_state(const struct test_card* card) {
    char temporary[4200];
    unsigned int e, i;
    snprintf(temporary, sizeof(temporary), "%s.XXXXXX", card->path);
    const int fd = mkstemp(temporary);
    if (fd < 0) {
        return -errno;
    }
    FILE* file = fdopen(fd, "w");
    if (file == NULL) {
        close(fd);
        unlink(temporary);
        return -EIO;
    }
    for (e = 0; e < card->count; ++e) {
        const struct element* element = &card->elements[e];
        static const char* const types[] = {"int", "bool", "enum"};
        fprintf(file, "%s%s %u", element->inactive ? "!" : "", types[element->type],
                element->count);
        if (element->type == TYPE_INT) {
            fprintf(file, " %ld %ld", element->min, element->max);
        }
        if (element->type == TYPE_ENUM) {
            fprintf(file, " %u", element->items);
            for (i = 0; i < element->items; ++i) {
                fprintf(file, " %s", element->item_names[i]);
            }
        }
        for (i = 0; i < element->count; ++i) {
            fprintf(file, " %ld", element->values[i]);
        }
        fprintf(file, " %s\n", element->name);
    }
    if (fclose(file) != 0 || rename(temporary, card->path) != 0) {
        unlink(temporary);
        return -EIO;
    }
    return 0;
}

static struct element* element_of(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key) {
    struct test_card* card = ext->private_data;
    return key < card->count ? &card->elements[key] : NULL;
}

static void card_close(snd_ctl_ext_t* ext) {
    free(ext->private_data);
}

static int card_elem_count(snd_ctl_ext_t* ext) {
    const struct test_card* card = ext->private_data;
    return (int)card->count;
}

static int card_elem_list(snd_ctl_ext_t* ext, unsigned int offset, snd_ctl_elem_id_t* id) {
    const struct element* element = element_of(ext, offset);
    if (element == NULL) {
        return -EINVAL;
    }
    snd_ctl_elem_id_set_interface(id, SND_CTL_ELEM_IFACE_MIXER);
    snd_ctl_elem_id_set_name(id, element->name);
    return 0;
}

static snd_ctl_ext_key_t card_find_elem(snd_ctl_ext_t* ext, const snd_ctl_elem_id_t* id) {
    const struct test_card* card = ext->private_data;
    const char* name = snd_ctl_elem_id_get_name(id);
    unsigned int e;
    for (e = 0; e < card->count; ++e) {
        if (strcmp(card->elements[e].name, name) == 0) {
            return e;
        }
    }
    return SND_CTL_EXT_KEY_NOT_FOUND;
}

static int card_get_attribute(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, int* type,
                              unsigned int* access, unsigned int* count) {
    static const int types[] = {SND_CTL_ELEM_TYPE_INTEGER, SND_CTL_ELEM_TYPE_BOOLEAN,
                                SND_CTL_ELEM_TYPE_ENUMERATED};
    const struct element* element = element_of(ext, key);
    if (element == NULL) {
        return -EINVAL;
    }
    *type = types[element->type];
    *access = SND_CTL_EXT_ACCESS_READWRITE | (element->inactive ? SND_CTL_EXT_ACCESS_INACTIVE : 0);
    *count = element->count;
    return 0;
}

static int card_get_integer_info(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* min, long* max,
                                 long* step) {
    const struct element* element = element_of(ext, key);
    if (element == NULL) {
        return -EINVAL;
    }
    *min = element->min;
    *max = element->max;
    *step = 1;
    return 0;
}

static int card_get_enumerated_info(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key,
                                    unsigned int* items) {
    const struct element* element = element_of(ext, key);
    if (element == NULL) {
        return -EINVAL;
    }
    *items = element->items;
    return 0;
}

static int card_get_enumerated_name(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, unsigned int item,
                                    char* name, size_t size) {
    const struct element* element = element_of(ext, key);
    if (element == NULL || item >= element->items || size == 0) {
        return -EINVAL;
    }
    snprintf(name, size, "%s", element->item_names[item]);
    return 0;
}

static int card_read_integer(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* values) {
    const struct element* element = element_of(ext, key);
    if (element == NULL) {
        return -EINVAL;
    }
    memcpy(values, element->values, element->count * sizeof(long));
    return 0;
}

static int card_read_enumerated(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, unsigned int* items) {
    const struct element* element = element_of(ext, key);
    unsigned int i;
    if (element == NULL) {
        return -EINVAL;
    }
    for (i = 0; i < element->count; ++i) {
        items[i] = (unsigned int)element->values[i];
    }
    return 0;
}

static int store_values(snd_ctl_ext_t* ext, struct element* element, const long* values) {
    if (memcmp(element->values, values, element->count * sizeof(long)) == 0) {
        return 0;
    }
    memcpy(element->values, values, element->count * sizeof(long));
    const int saved = save_state(ext->private_data);
    return saved < 0 ? saved : 1;
}

static int card_write_integer(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, long* values) {
    struct element* element = element_of(ext, key);
    return element == NULL ? -EINVAL : store_values(ext, element, values);
}

static int card_write_enumerated(snd_ctl_ext_t* ext, snd_ctl_ext_key_t key, unsigned int* items) {
    struct element* element = element_of(ext, key);
    long values[MAX_VALUES];
    unsigned int i;
    if (element == NULL) {
        return -EINVAL;
    }
    for (i = 0; i < element->count; ++i) {
        if (items[i] >= element->items) {
            return -EINVAL;
        }
        values[i] = (long)items[i];
    }
    return store_values(ext, element, values);
}

static void card_subscribe_events(snd_ctl_ext_t* ext, int subscribe) {
    (void)ext;
    (void)subscribe;
}

static int card_read_event(snd_ctl_ext_t* ext, snd_ctl_elem_id_t* id, unsigned int* event_mask) {
    (void)ext;
    (void)id;
    (void)event_mask;
    return -EAGAIN;
}

static const snd_ctl_ext_callback_t card_callbacks = {
    .close = card_close,
    .elem_count = card_elem_count,
    .elem_list = card_elem_list,
    .find_elem = card_find_elem,
    .get_attribute = card_get_attribute,
    .get_integer_info = card_get_integer_info,
    .get_enumerated_info = card_get_enumerated_info,
    .get_enumerated_name = card_get_enumerated_name,
    .read_integer = card_read_integer,
    .read_enumerated = card_read_enumerated,
    .write_integer = card_write_integer,
    .write_enumerated = card_write_enumerated,
    .subscribe_events = card_subscribe_events,
    .read_event = card_read_event,
};

SND_CTL_PLUGIN_DEFINE_FUNC(corvane_test) {
    (void)root;
    (void)conf;
    const char* path = getenv("CORVANE_TEST_MIXER_STATE");
    if (path == NULL || strlen(path) >= sizeof(((struct test_card*)0)->path)) {
        return -ENOENT;
    }
    struct test_card* card = calloc(1, sizeof(*card));
    if (card == NULL) {
        return -ENOMEM;
    }
    strcpy(card->path, path);
    int err = load_state(card);
    if (err < 0) {
        free(card);
        return err;
    }
    card->ext.version = SND_CTL_EXT_VERSION;
    card->ext.card_idx = 0;
    strcpy(card->ext.id, "CorvaneTest");
    strcpy(card->ext.driver, "corvane-test");
    strcpy(card->ext.name, "Corvane Test Card");
    strcpy(card->ext.longname, "Corvane test card without hardware");
    strcpy(card->ext.mixername, "Corvane Test Mixer");
    card->ext.poll_fd = -1;
    card->ext.callback = &card_callbacks;
    card->ext.private_data = card;
    err = snd_ctl_ext_create(&card->ext, name, mode);
    if (err < 0) {
        free(card);
        return err;
    }
    *handlep = card->ext.handle;
    return 0;
}

SND_CTL_PLUGIN_SYMBOL(corvane_test);
