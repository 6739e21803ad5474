#pragma once

namespace tt {
class Engine;
}

// In a browser page the store's folder lives in the page's memory, and the browser keeps a
// copy of it (IndexedDB): this copies every committed frame there, and the page copies once
// more when it is hidden or closed. On the desktop the file is the store and nothing is done.
void keep_store_in_browser(tt::Engine& engine);
