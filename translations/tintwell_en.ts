<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Accessibility</name>
    <message>
        <source>%1 %2</source>
        <comment>frame caption, bar caption</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>パレットのスクロール</source>
        <translation>Palette scroll</translation>
    </message>
    <message>
        <source>履歴</source>
        <translation>History</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>ContrastText</name>
    <message>
        <source>AA (大きな文字)</source>
        <translation>AA (large text)</translation>
    </message>
    <message>
        <source>不足</source>
        <extracomment>The ratio reaches no WCAG 2 level</extracomment>
        <translation>Fail</translation>
    </message>
    <message>
        <source>コントラスト比 %1.%2:1 (%3) / APCA Lc %4</source>
        <extracomment>%1.%2 the WCAG 2 contrast ratio, %3 its grade, %4 the APCA lightness contrast</extracomment>
        <translation>Contrast %1.%2:1 (%3) / APCA Lc %4</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Tintwell ヘルプ</source>
        <translation>Tintwell Help</translation>
    </message>
    <message>
        <source>&lt;h3&gt;ヘルプファイルが見つかりません&lt;/h3&gt;&lt;p&gt;%1&lt;/p&gt;</source>
        <extracomment>%1 is the path of the missing help file</extracomment>
        <translation>&lt;h3&gt;The help file was not found&lt;/h3&gt;&lt;p&gt;%1&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>LabelAccessible</name>
    <message>
        <source>%1の見本</source>
        <translation>%1 sample</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>#%1 %2</source>
        <translation>#%1 %2</translation>
    </message>
    <message>
        <source>この役割を選びます</source>
        <translation>Selects this role</translation>
    </message>
    <message>
        <source>この色をクリップボードにコピーします</source>
        <translation>Copies this colour to the clipboard</translation>
    </message>
</context>
<context>
    <name>Outputs</name>
    <message>
        <source>背景色のコード</source>
        <translation>Background code</translation>
    </message>
    <message>
        <source>文字色のコード</source>
        <translation>Text code</translation>
    </message>
    <message>
        <source>bodyタグ</source>
        <translation>body tag</translation>
    </message>
    <message>
        <source>fontタグ</source>
        <translation>font tag</translation>
    </message>
    <message>
        <source>ページのCSS</source>
        <translation>Page CSS</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>tintwell: 不明なオプション &apos;%1&apos;
</source>
        <extracomment>%1 is the option as given</extracomment>
        <translation>tintwell: unknown option &apos;%1&apos;
</translation>
    </message>
    <message>
        <source>使い方: tintwell [--help] [--version] [--] [/pas]
Tintwell は Web ページの配色を Web セーフカラーから選びます。
  /pas       スプラッシュを出さずに起動する
  --help     この説明を表示して終了する
  --version  バージョンを表示して終了する
  --         オプションの終わり: 後に続くものがコマンドライン
Wayland のデスクトップで X サーバー (XWayland) が応答するときは X11 の
プログラムとして動き、位置を保ち常に手前にできます。自分で選ぶには
QT_QPA_PLATFORM=wayland (または xcb) を設定します。
</source>
        <translation>Usage: tintwell [--help] [--version] [--] [/pas]
Tintwell chooses web-safe colours for a web page.
  /pas       start without the splash window
  --help     show this help and exit
  --version  show the version and exit
  --         end of options: what follows is the command line
On a Wayland desktop whose X server (XWayland) answers, Tintwell runs
as an X11 program, which keeps its place and can stay on top; set
QT_QPA_PLATFORM=wayland (or xcb) to choose yourself.
</translation>
    </message>
</context>
<context>
    <name>StripAccessible</name>
    <message>
        <source>パレット</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>%1色のWebセーフカラー</source>
        <translation>%1 web-safe colours</translation>
    </message>
</context>
<context>
    <name>SwatchAccessible</name>
    <message>
        <source>%1色中%2番目</source>
        <translation>%2 of %1</translation>
    </message>
    <message>
        <source>背景色にする</source>
        <translation>Set as background</translation>
    </message>
    <message>
        <source>文字色にする</source>
        <translation>Set as text colour</translation>
    </message>
    <message>
        <source>この色をページの背景色にします</source>
        <translation>Makes this colour the page background</translation>
    </message>
    <message>
        <source>この色を選択中の役割の文字色にします</source>
        <translation>Makes this colour the selected role&apos;s text colour</translation>
    </message>
</context>
<context>
    <name>frmabout</name>
    <message>
        <source>Tintwell — Web の配色ツール
ヘルプ: メニューの「ヘルプ」</source>
        <extracomment>Two lines in 165 x 27 pixels at 9 points; the second names the menu&apos;s help item</extracomment>
        <translation>Tintwell — web page colours
Help: “Help” in the menu</translation>
    </message>
</context>
<context>
    <name>frmmain</name>
    <message>
        <source>色相</source>
        <comment>bar caption</comment>
        <extracomment>Hue bar caption, 22 x 11 pixels at 8 points</extracomment>
        <translation>Hue</translation>
    </message>
    <message>
        <source>彩度</source>
        <comment>bar caption</comment>
        <extracomment>Saturation bar caption, 22 x 11 pixels at 8 points</extracomment>
        <translation>Sat</translation>
    </message>
    <message>
        <source>明度</source>
        <comment>bar caption</comment>
        <extracomment>Value (HSV) bar caption, 22 x 11 pixels at 8 points</extracomment>
        <translation>Val</translation>
    </message>
    <message>
        <source>色相</source>
        <comment>full name</comment>
        <translation>Hue</translation>
    </message>
    <message>
        <source>彩度</source>
        <comment>full name</comment>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>明度</source>
        <comment>full name</comment>
        <translation>Value</translation>
    </message>
    <message>
        <source>背景色</source>
        <comment>caption</comment>
        <extracomment>Caption above the background code, 36 x 12 pixels at 9 points</extracomment>
        <translation>Back</translation>
    </message>
    <message>
        <source>背景色</source>
        <comment>full name</comment>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>背景</source>
        <extracomment>Caption of the frame of the background&apos;s bars, 129 pixels wide at 9 points</extracomment>
        <translation>Background</translation>
    </message>
    <message>
        <source>文字</source>
        <extracomment>Caption of the frame of the selected text&apos;s bars, 129 pixels wide at 9 points</extracomment>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>ポップアップ</source>
        <translation>Popup</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>タグを付けてコピー</source>
        <translation>Copy with a tag</translation>
    </message>
    <message>
        <source>タグは先頭のみ大文字</source>
        <translation>Tags with initial capitals</translation>
    </message>
    <message>
        <source>タグは大文字でコピー</source>
        <translation>Copy tags in upper case</translation>
    </message>
    <message>
        <source>タグは小文字でコピー</source>
        <translation>Copy tags in lower case</translation>
    </message>
    <message>
        <source>小文字でコピー</source>
        <translation>Copy codes in lower case</translation>
    </message>
    <message>
        <source>常に手前</source>
        <translation>Always on top</translation>
    </message>
    <message>
        <source>CSSをコピー</source>
        <translation>Copy as CSS</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Webセーフ色に丸める</source>
        <translation>Round to web-safe colours</translation>
    </message>
    <message>
        <source>画面から背景色を取る</source>
        <translation>Take the background colour from the screen</translation>
    </message>
    <message>
        <source>画面から文字色を取る</source>
        <translation>Take the text colour from the screen</translation>
    </message>
    <message>
        <source>画面から色を取るにはデスクトップのポータルが必要です</source>
        <translation>Taking a colour from the screen needs the desktop portal</translation>
    </message>
    <message>
        <source>このデスクトップでは使えません</source>
        <translation>Not available on this desktop</translation>
    </message>
    <message>
        <source>デスクトップのポータルに色を取る機能がありません。</source>
        <translation>The desktop&apos;s portal cannot pick colours.</translation>
    </message>
    <message>
        <source>デスクトップのポータルが答えませんでした。</source>
        <translation>The desktop&apos;s portal did not answer.</translation>
    </message>
    <message>
        <source>デスクトップのポータルのエラー: %1</source>
        <translation>The desktop&apos;s portal reported: %1</translation>
    </message>
    <message>
        <source>デスクトップのポータルが失敗を返しました。</source>
        <translation>The desktop&apos;s portal reported a failure.</translation>
    </message>
    <message>
        <source>デスクトップのポータルの答えに色がありませんでした。</source>
        <translation>The desktop&apos;s portal answered without a colour.</translation>
    </message>
    <message>
        <source>デスクトップのポータルが途中で終わりました。</source>
        <translation>The desktop&apos;s portal quit during the pick.</translation>
    </message>
    <message>
        <source>画面から色を取れませんでした。</source>
        <translation>Could not take a colour from the screen.</translation>
    </message>
</context>
</TS>
