/*
 * Opens libzinnia at run time through dlopen or LoadLibrary, binds each C function it needs by
 * name into Loaded, then makes a zinnia recognizer and opens the model with it. Loaded owns both
 * the library handle and the recognizer. load builds a Loaded locally and stores it in m_loaded
 * only after every step succeeds, so a failed attempt leaves nothing behind and the next call
 * tries again. recognize checks the size limits, loads, copies the strokes into a zinnia
 * character, classifies it and passes each answer through CandidateText.
 */
#include "handwriting/zinnia_recognizer.h"

#include <zinnia.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstdlib>
#include <cstring>
#include <system_error>

#ifndef LEXI_ZINNIA_SONAME
// The build may define LEXI_ZINNIA_SONAME to use another library name; ZinniaSetup can override
// the name again at run time.
#define LEXI_ZINNIA_SONAME "libzinnia.so.0"
#endif

namespace lexi::handwriting {

namespace {

constexpr const char* kModelPath = "/usr/share/tegaki/models/zinnia/handwriting-ja.model";

// The loader's view of a shared library: open, look up, close.
#if defined(_WIN32)
void* openLibrary(const std::string& name, std::string& why) {
    // why is filled in only on failure, from the system's text for GetLastError.
    HMODULE h = ::LoadLibraryA(name.c_str());
    if (h == nullptr) {
        why = std::system_category().message(static_cast<int>(::GetLastError()));
    }
    return reinterpret_cast<void*>(h);
}
void* librarySymbol(void* library, const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), name));
}
void closeLibrary(void* library) {
    ::FreeLibrary(static_cast<HMODULE>(library));
}
#else
void* openLibrary(const std::string& name, std::string& why) {
    // RTLD_NOW resolves the library's own symbols when it is opened, so an incomplete library
    // fails here. RTLD_LOCAL keeps its symbols out of the global lookup.
    void* h = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
        // dlerror may return null when no error was recorded, hence the fallback text.
        const char* e = ::dlerror();
        why = e != nullptr ? e : "unknown error";
    }
    return h;
}
void* librarySymbol(void* library, const char* name) {
    return ::dlsym(library, name);
}
void closeLibrary(void* library) {
    ::dlclose(library);
}
#endif

// A looked-up symbol as the function type F (an object pointer cannot be
// cast to a function pointer portably; the bits are the same).
template <typename F> bool bindFunction(void* library, const char* name, F& fn) {
    // The static_assert makes sure memcpy copies exactly one pointer's bytes into fn.
    static_assert(sizeof(F) == sizeof(void*));
    void* symbol = librarySymbol(library, name);
    std::memcpy(&fn, &symbol, sizeof fn);
    // A missing symbol copies a null pointer into fn and reports false.
    return symbol != nullptr;
}

// For example, needs("libzinnia0") gives "Handwriting recognition needs the package libzinnia0: ",
// and callers append the detail.
std::string needs(const char* package) {
    return std::string("Handwriting recognition needs the package ") + package + ": ";
}

} // namespace

std::string DefaultZinniaLibrary() {
    return LEXI_ZINNIA_SONAME;
}

std::filesystem::path DefaultZinniaModel() {
    return kModelPath;
}

ZinniaSetup ZinniaSetupFromEnvironment() {
    ZinniaSetup setup;
    // An unset or empty variable leaves the default from ZinniaSetup's member initialisers.
    if (const char* model = std::getenv("LEXIDORI_HANDWRITING_MODEL");
        model != nullptr && *model != '\0') {
        setup.model = model;
    }
    if (const char* library = std::getenv("LEXIDORI_ZINNIA_LIBRARY");
        library != nullptr && *library != '\0') {
        setup.library = library;
    }
    return setup;
}

// The opened library, its functions and the recognizer holding the model.
struct ZinniaRecognizer::Loaded {
    void* library = nullptr;
    zinnia_recognizer_t* recognizer = nullptr;

    decltype(&zinnia_recognizer_new) recognizerNew = nullptr;
    decltype(&zinnia_recognizer_destroy) recognizerDestroy = nullptr;
    decltype(&zinnia_recognizer_open) recognizerOpen = nullptr;
    decltype(&zinnia_recognizer_strerror) recognizerError = nullptr;
    decltype(&zinnia_recognizer_size) recognizerSize = nullptr;
    decltype(&zinnia_recognizer_classify) classify = nullptr;
    decltype(&zinnia_character_new) characterNew = nullptr;
    decltype(&zinnia_character_destroy) characterDestroy = nullptr;
    decltype(&zinnia_character_set_width) characterSetWidth = nullptr;
    decltype(&zinnia_character_set_height) characterSetHeight = nullptr;
    decltype(&zinnia_character_add) characterAdd = nullptr;
    decltype(&zinnia_result_size) resultSize = nullptr;
    decltype(&zinnia_result_value) resultValue = nullptr;
    decltype(&zinnia_result_score) resultScore = nullptr;
    decltype(&zinnia_result_destroy) resultDestroy = nullptr;

    Loaded() = default;
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    // The recognizer must be destroyed before the library is closed, because recognizerDestroy
    // lives in that library. recognizer is set only after bindAll succeeded, so recognizerDestroy
    // is bound whenever it is called here.
    ~Loaded() {
        if (recognizer != nullptr) {
            recognizerDestroy(recognizer);
        }
        if (library != nullptr) {
            closeLibrary(library);
        }
    }

    // Looks up every function; the name of the first one missing, or null.
    const char* bindAll() {
        struct Binding {
            const char* name;
            bool bound;
        };
        // Every lookup runs while the array is built, so all fields get bound. The loop then
        // reports the first missing name in this order.
        const Binding bindings[] = {
            {"zinnia_recognizer_new",
             bindFunction(library, "zinnia_recognizer_new", recognizerNew)},
            {"zinnia_recognizer_destroy",
             bindFunction(library, "zinnia_recognizer_destroy", recognizerDestroy)},
            {"zinnia_recognizer_open",
             bindFunction(library, "zinnia_recognizer_open", recognizerOpen)},
            {"zinnia_recognizer_strerror",
             bindFunction(library, "zinnia_recognizer_strerror", recognizerError)},
            {"zinnia_recognizer_size",
             bindFunction(library, "zinnia_recognizer_size", recognizerSize)},
            {"zinnia_recognizer_classify",
             bindFunction(library, "zinnia_recognizer_classify", classify)},
            {"zinnia_character_new", bindFunction(library, "zinnia_character_new", characterNew)},
            {"zinnia_character_destroy",
             bindFunction(library, "zinnia_character_destroy", characterDestroy)},
            {"zinnia_character_set_width",
             bindFunction(library, "zinnia_character_set_width", characterSetWidth)},
            {"zinnia_character_set_height",
             bindFunction(library, "zinnia_character_set_height", characterSetHeight)},
            {"zinnia_character_add", bindFunction(library, "zinnia_character_add", characterAdd)},
            {"zinnia_result_size", bindFunction(library, "zinnia_result_size", resultSize)},
            {"zinnia_result_value", bindFunction(library, "zinnia_result_value", resultValue)},
            {"zinnia_result_score", bindFunction(library, "zinnia_result_score", resultScore)},
            {"zinnia_result_destroy",
             bindFunction(library, "zinnia_result_destroy", resultDestroy)},
        };
        for (const Binding& b : bindings) {
            if (!b.bound) {
                return b.name;
            }
        }
        return nullptr;
    }
};

ZinniaRecognizer::ZinniaRecognizer(ZinniaSetup setup) : m_setup(std::move(setup)) {}

ZinniaRecognizer::~ZinniaRecognizer() = default;

std::size_t ZinniaRecognizer::modelSize() const noexcept {
    // recognizerSize is only called through a stored Loaded, which always has a bound function and
    // an open recognizer.
    return m_loaded ? m_loaded->recognizerSize(m_loaded->recognizer) : 0;
}

Status ZinniaRecognizer::load() {
    // Once a Loaded is stored it is kept; later calls do not look again at the library or the
    // model.
    if (m_loaded) {
        return success();
    }
    const std::string model = m_setup.model.string();
    std::error_code ec;
    // The error_code overload does not throw, and a path whose existence cannot be checked returns
    // false, so it counts as missing.
    const bool modelThere = std::filesystem::exists(m_setup.model, ec);

    // Every early return below destroys this local Loaded, which closes the library. m_loaded
    // stays null, so the next call retries from the start.
    auto loaded = std::make_unique<Loaded>();
    std::string why;
    loaded->library = openLibrary(m_setup.library, why);
    if (loaded->library == nullptr) {
        // When the library cannot be opened, the model's presence decides whether the message
        // names one package or both.
        if (!modelThere) {
            return Error{std::string("Handwriting recognition needs the packages ") +
                         kZinniaLibraryPackage + " and " + kZinniaModelPackage + ": " +
                         m_setup.library + " cannot be loaded (" + why + ") and the model \"" +
                         model + "\" is missing."};
        }
        return Error{needs(kZinniaLibraryPackage) + m_setup.library + " cannot be loaded (" + why +
                     ")."};
    }
    if (const char* missing = loaded->bindAll()) {
        return Error{needs(kZinniaLibraryPackage) + m_setup.library + " has no " + missing + "."};
    }
    // The model is checked only after the library bound every function, so library problems are
    // reported first.
    if (!modelThere) {
        return Error{needs(kZinniaModelPackage) + "the model \"" + model + "\" is missing."};
    }
    loaded->recognizer = loaded->recognizerNew();
    if (loaded->recognizer == nullptr) {
        return Error{needs(kZinniaLibraryPackage) + m_setup.library + " cannot make a recognizer."};
    }
    // A return of 0 is taken as failure, and the recognizer's own message is used when it has one.
    if (loaded->recognizerOpen(loaded->recognizer, model.c_str()) == 0) {
        const char* e = loaded->recognizerError(loaded->recognizer);
        return Error{needs(kZinniaModelPackage) + "the model \"" + model + "\" cannot be read (" +
                     (e != nullptr && *e != '\0' ? e : "not a model") + ")."};
    }
    m_loaded = std::move(loaded);
    return success();
}

Result<Candidates> ZinniaRecognizer::recognize(const Strokes& strokes, std::size_t maxCandidates) {
    // The limits are checked before loading, so an oversized character is refused even when the
    // packages are missing.
    if (strokes.size() > kMaxStrokes || pointCount(strokes) > kMaxPoints) {
        return Error{"A character holds at most " + std::to_string(kMaxStrokes) + " strokes and " +
                     std::to_string(kMaxPoints) + " points."};
    }
    if (auto status = load(); !status) {
        return Error{status.error()};
    }
    Candidates candidates;
    // This test comes after load, so an empty request still loads the recognizer and still reports
    // a missing package.
    if (strokes.empty() || maxCandidates == 0) {
        return candidates;
    }
    Loaded& z = *m_loaded;
    zinnia_character_t* character = z.characterNew();
    if (character == nullptr) {
        return Error{"The handwriting recognizer has no memory left."};
    }
    // Width and height give zinnia the scale of the coordinates: both are 300, matching the canvas
    // the points lie on.
    z.characterSetWidth(character, kCanvasSize);
    z.characterSetHeight(character, kCanvasSize);
    for (std::size_t id = 0; id < strokes.size(); ++id) {
        for (const Point& p : strokes[id]) {
            // Each stroke's index in the list is the stroke number passed to characterAdd, so
            // drawing order is kept.
            z.characterAdd(character, id, p.x, p.y);
        }
    }
    zinnia_result_t* result = z.classify(z.recognizer, character, maxCandidates);
    // The character is destroyed before the result is checked, so it is freed on the error path as
    // well.
    z.characterDestroy(character);
    if (result == nullptr) {
        const char* e = z.recognizerError(z.recognizer);
        return Error{std::string("The handwriting recognizer failed (") +
                     (e != nullptr && *e != '\0' ? e : "no answer") + ")."};
    }
    const std::size_t n = z.resultSize(result);
    // Answers that are null or rejected by CandidateText do not count toward maxCandidates. For
    // example, 10 answers with 2 rejected give 8 candidates.
    for (std::size_t i = 0; i < n && candidates.size() < maxCandidates; ++i) {
        const char* value = z.resultValue(result, i);
        if (value == nullptr) {
            continue;
        }
        if (auto text = CandidateText(value)) {
            candidates.push_back(Candidate{std::move(*text), z.resultScore(result, i)});
        }
    }
    // The result is freed only after the loop has read every value and score from it.
    z.resultDestroy(result);
    return candidates;
}

} // namespace lexi::handwriting
