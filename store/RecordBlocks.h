// Records of a load are made in blocks that their list keeps, not one by one:
// a large file is parsed on several threads at once, where one allocation a
// record would have them queue for the heap. A record pointer carries whether
// its record lives in a block; such a record is destroyed with its block
// (when the list is emptied), any other one when its pointer lets it go.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <class Record>
struct RecordDeleter {
    bool inBlock = false;
    void operator()(Record* record) const noexcept
    {
        if (!inBlock) delete record;
    }
};

template <class Record>
using RecordPtr = std::unique_ptr<Record, RecordDeleter<Record>>;

// A record of its own, made by the caller with new.
template <class Record>
RecordPtr<Record> OwnRecord(Record* record)
{
    return RecordPtr<Record>(record, RecordDeleter<Record>{false});
}

template <class Record>
class RecordBlocks {
public:
    // The record the next Take gives: a fresh one, or the one the last Spare
    // call reset, for the caller to fill.
    Record& Next()
    {
        if (used_ == size_) Grow();
        return blocks_.back()[used_];
    }
    // Gives the record Next returned to a pointer.
    RecordPtr<Record> Take() { return RecordPtr<Record>(&blocks_.back()[used_++], RecordDeleter<Record>{true}); }
    // Empties the record Next returned, for the next record to use.
    void Spare() { blocks_.back()[used_] = Record(); }

    // Hands every block over to `into` (the list that keeps the records).
    void MoveInto(RecordBlocks& into)
    {
        for (auto& block : blocks_) into.blocks_.push_back(std::move(block));
        blocks_.clear();
        used_ = size_ = 0;
    }
    void Clear()
    {
        blocks_.clear();
        used_ = size_ = 0;
    }

private:
    // Blocks grow from 16 records to 256, so that a short list costs little.
    void Grow()
    {
        size_t size = size_ ? (size_ < 256 ? size_ * 2 : 256) : 16;
        blocks_.push_back(std::make_unique<Record[]>(size));
        size_ = size;
        used_ = 0;
    }

    std::vector<std::unique_ptr<Record[]>> blocks_;
    size_t used_ = 0;  // in the last block
    size_t size_ = 0;  // of the last block
};
