#pragma once
// CSystemBlocks: systems made many at a time (a configuration of thousands
// read at start) lie side by side in blocks of contiguous storage, not each
// in an allocation of its own: a start reads them at a fraction of the
// allocations, and the memory of a block is taken from the system in one
// piece, not a page fault and an allocation's bookkeeping at a time.
#include <cstddef>
#include <memory>

#include "sentinax/model/pollthread.h"

class CSystemBlocks {
public:
    // The first block holds this many systems; each next one twice as many
    // as the last, up to kMostPerBlock: a configuration of a few systems
    // takes little memory, one of thousands few blocks, the large ones on
    // the processor's large pages.
    static constexpr size_t kFirstPerBlock = 16;
    static constexpr size_t kMostPerBlock = 4096;

    // A new system as CSystem() makes it. It shares the ownership of its
    // block: the block's memory is given back, and the systems in it are
    // destroyed, when the last of its systems is no longer held.
    SystemPtr Make();

private:
    class Block;
    std::shared_ptr<Block> m_block;
};
