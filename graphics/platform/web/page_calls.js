// The library's calls into the page (page.cpp): each runs on the page's thread while
// the calling thread waits (presenting does not), and hands its work to
// the page's script (page.js).
mergeInto(LibraryManager.library, {
  gravo_page_open_window__proxy: 'sync',
  gravo_page_open_window__sig: 'viiiii',
  gravo_page_open_window: function(number, title, width, height, caption) {
    GravoPage.openWindow(number, GravoPage.latin1(title), width, height, caption !== 0);
  },
  gravo_page_show_window__proxy: 'sync',
  gravo_page_show_window__sig: 'vi',
  gravo_page_show_window: function(number) {
    GravoPage.showWindow(number);
  },
  gravo_page_close_window__proxy: 'sync',
  gravo_page_close_window__sig: 'vi',
  gravo_page_close_window: function(number) {
    GravoPage.closeWindow(number);
  },
  // Returns at once: the page takes the painted pixels when it gets to it.
  gravo_page_painted_ready__proxy: 'async',
  gravo_page_painted_ready__sig: 'vi',
  gravo_page_painted_ready: function(number) {
    GravoPage.paintedReady(number);
  },
  gravo_page_open_menu__proxy: 'sync',
  gravo_page_open_menu__sig: 'vii',
  gravo_page_open_menu: function(number, entries) {
    GravoPage.openMenu(number, JSON.parse(UTF8ToString(entries)));
  },
  gravo_page_ask__proxy: 'sync',
  gravo_page_ask__sig: 'vii',
  gravo_page_ask: function(question, answer) {
    GravoPage.ask(JSON.parse(UTF8ToString(question)), answer);
  },
  gravo_page_decode__proxy: 'sync',
  gravo_page_decode__sig: 'viiii',
  gravo_page_decode: function(bytes, length, mimeType, answer) {
    GravoPage.decode(GravoPage.copyOfHeap(bytes, length), UTF8ToString(mimeType), answer);
  },
  gravo_page_download__proxy: 'sync',
  gravo_page_download__sig: 'vi',
  gravo_page_download: function(path) {
    GravoPage.download(UTF8ToString(path));
  },
  gravo_page_print__proxy: 'sync',
  gravo_page_print__sig: 'iiiii',
  gravo_page_print: function(layout, pixels, width, height) {
    return GravoPage.print(JSON.parse(UTF8ToString(layout)),
                           GravoPage.copyOfHeap(pixels, width * height * 4), width, height) ? 1 : 0;
  },
});
