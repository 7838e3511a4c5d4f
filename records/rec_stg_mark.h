// The mark that keeps each program's settings record `stg` its own. Every
// program has a record of that name, of a size of its own, and a variable's
// linker name says nothing of its type: an object built against one
// program's record and linked into another would read and write that
// program's record of another size, unseen. So every object built against
// a settings header refers to the mark of its record's size, and only the
// file that defines a program's `stg` defines that mark. Such a link then
// fails, naming the size.
#pragma once

template <unsigned long size>
struct stg_size_mark {
    static const char defined;
};

// At the end of a settings header, after its record: the mark of that
// record's size is declared, and named by every object built with it.
#define STG_SIZE_SEEN(record) \
    template <> \
    const char stg_size_mark<sizeof(record)>::defined; \
    [[gnu::used]] static const char* const stg_size_seen = \
        &stg_size_mark<sizeof(record)>::defined
