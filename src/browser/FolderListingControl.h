#pragma once

// The folder listing as the commands that change files see it: they hold it while they walk
// over files and list the folder again when they are done. FileBrowser implements it.
class FolderListingControl {
public:
    virtual ~FolderListingControl() = default;
    /// Lists the tree's present folder again at once.
    virtual void refillList() = 0;
    /// Holds (true) or releases (false) the listing: a folder change meanwhile is listed once
    /// the hold is released.
    virtual void holdListing(bool held) = 0;
};

// Holds the listing for its life (a throw releases it as well).
class ListingHold {
public:
    explicit ListingHold(FolderListingControl& listing) : listing_(listing) { listing_.holdListing(true); }
    ~ListingHold() { listing_.holdListing(false); }
    ListingHold(const ListingHold&) = delete;
    ListingHold& operator=(const ListingHold&) = delete;

private:
    FolderListingControl& listing_;
};
