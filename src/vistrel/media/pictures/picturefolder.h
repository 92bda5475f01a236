#pragma once
// The household's albums as the gateway keeps them: a tree of folders, each
// holding its pictures (CPictureItem) and its sub-albums.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/zvmsg.h"
#include "core/zvserver.h"
#include "gfx/zvstring.h"
#include "vistrel/media/pictures/pictureitem.h"

class CPictureFolder {
public:
    // Nesting the folder record may have; deeper albums are refused.
    static constexpr int kMaxDepth = 16;

    // The root of a tree, on the connection its items ask through.
    explicit CPictureFolder(CZVServer& server);
    // A sub-album of parent.
    explicit CPictureFolder(CPictureFolder* parent);
    // A folder its owner fills itself, whose items ask for their thumbnails with requestId,
    // naming folderId and flag (a device's titles: the object and the group).
    CPictureFolder(CZVServer& server, int32_t folderId, int32_t requestId, int32_t flag);
    virtual ~CPictureFolder();
    CPictureFolder(const CPictureFolder&) = delete;
    CPictureFolder& operator=(const CPictureFolder&) = delete;

    // Appends the folder record's pictures and sub-albums to what the folder
    // holds. Stops at the first field that fails; 1 when the record was whole.
    int Read(CZVMSG* message);
    CPictureItem* GetPicture(int index) const;
    CPictureFolder* GetSubFolder(int index) const;
    int IndexOf(const CPictureItem* item) const;
    uint32_t GetTotalBytes() const;
    CPictureItem* FindOldestPicture(CPictureItem* candidate) const;
    void FreeAllPictures();

    int GetPictureCount() const { return static_cast<int>(m_pictures.size()); }
    int GetSubFolderCount() const { return static_cast<int>(m_subFolders.size()); }
    CPictureFolder* GetParent() const { return m_parent; }
    CPictureFolder* GetRoot();
    CZVString GetName() const { return m_name; }
    CZVServer& GetServer() const { return m_server; }
    // Appends a picture of that name; its index is its position.
    CPictureItem* AddPicture(const CZVString& name);
    // Appends a picture that its requests name by index (a title's id).
    CPictureItem* AddPicture(const CZVString& name, int index);

private:
    friend struct CPictureFolderTestPeer;

    int ReadRecord(CZVMSG* message, int depth);
    int Depth() const;

    CZVServer& m_server;
    CPictureFolder* m_parent = nullptr;
    CZVString m_name;
    CPictureRequest m_request;  // its id is the folder's
    std::vector<std::unique_ptr<CPictureItem>> m_pictures;
    std::vector<std::unique_ptr<CPictureFolder>> m_subFolders;
};
