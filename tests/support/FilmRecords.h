// Films for the tests, named by the fields a test cares about, instead of
// the thirteen positional arguments of MovieList::Insert:
//   MainMovieList.Insert(Film("Heat").Genre("Crime").Id(3).Number("7"));
#pragma once

#include <cstdint>
#include <string>

#include "store/MovieList.h"

namespace testing_support {

class Film {
public:
    explicit Film(const std::string& name) { record_.MovieName = name; }

    Film& SubEntry(const std::string& text) { return Set(record_.SubEntry, text); }
    Film& Location(const std::string& text) { return Set(record_.Location, text); }
    Film& Genre(const std::string& text) { return Set(record_.Genre, text); }
    Film& Presence(const std::string& text) { return Set(record_.Presence, text); }
    Film& Medium(const std::string& text) { return Set(record_.Medium, text); }
    Film& Rating(const std::string& text) { return Set(record_.Rating, text); }
    Film& FilePath(const std::string& text) { return Set(record_.FilePath, text); }
    Film& Barcode(const std::string& text) { return Set(record_.Barcode, text); }
    Film& Aka(const std::string& text) { return Set(record_.AKA, text); }
    Film& Comments(const std::string& text) { return Set(record_.Comments, text); }
    Film& Number(const std::string& text) { return Set(record_.UGN, text); }  // the UGN shown to the user
    Film& Id(int32_t id)                                                      // the AGN
    {
        record_.AGN = id;
        return *this;
    }

    operator const MovieRecord&() const { return record_; }

private:
    Film& Set(RecordText& field, const std::string& text)
    {
        field = text;
        return *this;
    }

    MovieRecord record_;
};

}  // namespace testing_support
