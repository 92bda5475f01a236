/*
 * Holds a tree of albums filled from a single message. ReadRecord calls itself for the sub-albums,
 * and every level reads on from the same message position, so the reads must keep the record's
 * order: id, name, pictures, sub-albums. Items refer to their folder's m_request instead of
 * holding the folder id themselves. The byte count, the search for the oldest picture and the
 * freeing walk the whole subtree, so a call on the root covers all albums.
 */
#include "vistrel/media/pictures/picturefolder.h"

#include <algorithm>
#include <string>

#include "core/msgreader.h"

namespace {

// The smallest record: id, empty name, two counts.
constexpr int32_t kMinFolderRecord = 16;
// The smallest picture name on the wire: its count alone.
constexpr int32_t kMinName = 4;

}  // namespace

CPictureFolder::CPictureFolder(CZVServer& server) : m_server(server) {}

// The connection comes from the parent, while m_request starts with its defaults: folderId stays
// -1 until the record is read.
CPictureFolder::CPictureFolder(CPictureFolder* parent) : m_server(parent->m_server), m_parent(parent) {}

CPictureFolder::CPictureFolder(CZVServer& server, int32_t folderId, int32_t requestId, int32_t flag)
    : m_server(server), m_request{requestId, folderId, flag} {}

CPictureFolder::~CPictureFolder() {
    // The items hold a reference to m_request, so they are destroyed here while it still exists.
    m_pictures.clear();
    m_subFolders.clear();
}

CPictureFolder* CPictureFolder::GetRoot() {
    CPictureFolder* folder = this;
    while (folder->m_parent) folder = folder->m_parent;
    return folder;
}

int CPictureFolder::Depth() const {
    int depth = 0;
    for (const CPictureFolder* folder = m_parent; folder; folder = folder->m_parent) ++depth;
    return depth;
}

// Counting starts at this folder's real depth, so the nesting limit holds for a record read into a
// sub-album too.
int CPictureFolder::Read(CZVMSG* message) { return ReadRecord(message, Depth()); }

CPictureItem* CPictureFolder::AddPicture(const CZVString& name) { return AddPicture(name, GetPictureCount()); }

CPictureItem* CPictureFolder::AddPicture(const CZVString& name, int index) {
    // Items are held by pointer, so a pointer returned here stays valid when the vector grows.
    m_pictures.push_back(std::make_unique<CPictureItem>(m_server, this, m_request, name, index));
    return m_pictures.back().get();
}

int CPictureFolder::ReadRecord(CZVMSG* message, int depth) {
    // The root is depth 0, so records at depth 16 are still read and one at 17 is refused before
    // any of its fields is taken.
    if (depth > kMaxDepth) return 0;
    std::string name;
    int32_t id = 0;
    int32_t count = 0;
    if (!CMsgReader(*message).Int(id)) return 0;
    // Items see this id through their reference, including those added by an earlier Read.
    m_request.folderId = id;
    if (!CMsgReader(*message).String(name)) return 0;
    m_name = CZVString(name.c_str());
    if (!CMsgReader(*message).Int(count)) return 0;
    const int picturesWhole = ReadRecords(*message, count, kMinName, [&](int) {
        std::string pictureName;
        if (!message->ReadString(pictureName)) return false;
        AddPicture(CZVString(pictureName.c_str()));
        return true;
    });
    if (!picturesWhole || !CMsgReader(*message).Int(count)) return 0;
    // The same variable now holds the number of sub-albums. The lambda returns false for a
    // sub-album that was cut short, which passes the failure up to the outermost record.
    return ReadRecords(*message, count, kMinFolderRecord, [&](int) {
        auto folder = std::make_unique<CPictureFolder>(this);
        const int whole = folder->ReadRecord(message, depth + 1);
        // A sub-album refused for its depth is left out; a cut one keeps what it read.
        if (depth + 1 <= kMaxDepth) m_subFolders.push_back(std::move(folder));
        return whole != 0;
    });
}

CPictureItem* CPictureFolder::GetPicture(int index) const {
    return index >= 0 && index < GetPictureCount() ? m_pictures[static_cast<size_t>(index)].get() : nullptr;
}

CPictureFolder* CPictureFolder::GetSubFolder(int index) const {
    return index >= 0 && index < GetSubFolderCount() ? m_subFolders[static_cast<size_t>(index)].get() : nullptr;
}

int CPictureFolder::IndexOf(const CPictureItem* item) const {
    for (int i = 0; i < GetPictureCount(); ++i)
        if (m_pictures[static_cast<size_t>(i)].get() == item) return i;
    return -1;
}

uint32_t CPictureFolder::GetTotalBytes() const {
    uint32_t total = 0;
    // Thumbnails count as well as full pictures, although FreeAllPictures releases only the full
    // ones.
    for (const auto& item : m_pictures) total += static_cast<uint32_t>(item->GetMemoryBytes());
    for (const auto& folder : m_subFolders) total += folder->GetTotalBytes();
    return total;
}

// The best find so far is handed from folder to folder. Start with null: the first item that has a
// full picture then becomes the candidate, and on equal age the earlier one stays.
CPictureItem* CPictureFolder::FindOldestPicture(CPictureItem* candidate) const {
    for (const auto& item : m_pictures)
        if (item->IsOlderThan(candidate)) candidate = item.get();
    for (const auto& folder : m_subFolders) candidate = folder->FindOldestPicture(candidate);
    return candidate;
}

void CPictureFolder::FreeAllPictures() {
    for (const auto& item : m_pictures) item->FreePicture();
    for (const auto& folder : m_subFolders) folder->FreeAllPictures();
}
