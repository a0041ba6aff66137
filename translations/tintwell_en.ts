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
    <name>DarkTwinWindow</name>
    <message>
        <source>ダーク版</source>
        <extracomment>The title of the window of a page and its dark version</extracomment>
        <translation>Dark version</translation>
    </message>
    <message>
        <source>CSSに書き出す(&amp;E)…</source>
        <translation>&amp;Export as CSS…</translation>
    </message>
    <message>
        <source>2つの配色を1つのスタイルシートにします: @media (prefers-color-scheme: dark) または light-dark()</source>
        <translation>Makes one style sheet of both schemes: @media (prefers-color-scheme: dark) or light-dark()</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>このウィンドウを閉じます (Escape)</source>
        <translation>Closes this window (Escape)</translation>
    </message>
    <message>
        <source>ダーク版 (提案)</source>
        <translation>Dark version (proposed)</translation>
    </message>
    <message>
        <source>ライト版 (元のページ)</source>
        <translation>Light version (the page)</translation>
    </message>
    <message>
        <source>ダーク版の組</source>
        <translation>Pairs of the dark version</translation>
    </message>
    <message>
        <source>ライト版の組</source>
        <translation>Pairs of the light version</translation>
    </message>
    <message>
        <source>組を選んでから、コピーでその色をいろいろな形式でコピーできます</source>
        <translation>Choose a pair, then copy its colours in any format with Copy</translation>
    </message>
    <message>
        <source>ダーク版を適用(&amp;K)</source>
        <translation>Apply dar&amp;k version</translation>
    </message>
    <message>
        <source>ライト版を適用(&amp;L)</source>
        <translation>Apply &amp;light version</translation>
    </message>
    <message>
        <source>ダーク版の背景色と文字色をメインウィンドウのページにします</source>
        <translation>Makes the dark version&apos;s background and text colours the main window&apos;s page</translation>
    </message>
    <message>
        <source>元のページの背景色と文字色をメインウィンドウのページに戻します</source>
        <translation>Gives the main window&apos;s page back the background and text colours it had</translation>
    </message>
    <message>
        <source>コピー(&amp;P)</source>
        <translation>Co&amp;py</translation>
    </message>
    <message>
        <source>コピー(&amp;Y)</source>
        <translation>Cop&amp;y</translation>
    </message>
    <message>
        <source>選んだ組の色を、形式を選んでコピーします</source>
        <translation>Copies a colour of the chosen pair in the format you choose</translation>
    </message>
    <message>
        <source>元のページのLcの大きさを保って、明暗を逆にした配色です。</source>
        <translation>Each colour keeps the size of its Lc on the page, with light and dark swapped.</translation>
    </message>
    <message>
        <source>ダーク版をページにしました。</source>
        <translation>The page now has the dark version&apos;s colours.</translation>
    </message>
    <message>
        <source>元のページに戻しました。</source>
        <translation>The page has its own colours again.</translation>
    </message>
    <message>
        <source>ライト版とダーク版を書き出す</source>
        <translation>Export the light and dark versions</translation>
    </message>
</context>
<context>
    <name>ExportDialog</name>
    <message>
        <source>形式(&amp;F):</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>書き出す形式</source>
        <translation>The format to export</translation>
    </message>
    <message>
        <source>内容(&amp;V):</source>
        <translation>Con&amp;tents:</translation>
    </message>
    <message>
        <source>コピーまたは保存する内容</source>
        <translation>What is copied or saved</translation>
    </message>
    <message>
        <source>クリップボードにコピー(&amp;C)</source>
        <translation>&amp;Copy to clipboard</translation>
    </message>
    <message>
        <source>選んだ形式の内容をクリップボードに入れます</source>
        <translation>Puts the chosen format&apos;s text on the clipboard</translation>
    </message>
    <message>
        <source>保存(&amp;S)…</source>
        <translation>&amp;Save…</translation>
    </message>
    <message>
        <source>選んだ形式の内容をファイルに保存します</source>
        <translation>Saves the chosen format&apos;s text to a file</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>このウィンドウを閉じます (Escape)</source>
        <translation>Closes this window (Escape)</translation>
    </message>
    <message>
        <source>ファイル名の拡張子: .%1</source>
        <translation>File name ending: .%1</translation>
    </message>
    <message>
        <source>%1 をクリップボードにコピーしました。</source>
        <translation>Copied %1 to the clipboard.</translation>
    </message>
    <message>
        <source>クリップボードをほかのプログラムが使っているので、コピーできませんでした。</source>
        <translation>Another program holds the clipboard, so nothing was copied.</translation>
    </message>
    <message>
        <source>%1 を保存</source>
        <translation>Save %1</translation>
    </message>
    <message>
        <source>%1 (*.%2)</source>
        <translation>%1 (*.%2)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>%1 に保存しました。</source>
        <translation>Saved to %1.</translation>
    </message>
    <message>
        <source>保存できませんでした。</source>
        <translation>Could not save.</translation>
    </message>
    <message>
        <source>保存できません</source>
        <translation>Cannot save</translation>
    </message>
    <message>
        <source>%1 に保存できませんでした。</source>
        <translation>Could not save to %1.</translation>
    </message>
    <message>
        <source>ページを書き出す</source>
        <extracomment>The title of the window of the page&apos;s exports</extracomment>
        <translation>Export the page</translation>
    </message>
</context>
<context>
    <name>FileText</name>
    <message>
        <source>背景色</source>
        <extracomment>The background&apos;s name in a palette file and in messages about one</extracomment>
        <translation>Background</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます (64 KBまで)。ページの配色のパレットは数百バイトです。</source>
        <translation>The file is too large (64 KB at most); a palette of a page&apos;s colours is a few hundred bytes.</translation>
    </message>
    <message>
        <source>テキストのファイルではありません (NULバイトがあります)。</source>
        <translation>This is not a text file (it holds a NUL byte).</translation>
    </message>
    <message>
        <source>GIMPパレットではありません。1行目が「GIMP Palette」ではありません。</source>
        <translation>This is not a GIMP palette: its first line is not “GIMP Palette”.</translation>
    </message>
    <message>
        <source>%1行目: 名前がUTF-8のテキストではありません。</source>
        <translation>Line %1: the name is not UTF-8 text.</translation>
    </message>
    <message>
        <source>%1行目: 「赤 緑 青 名前」の形ではありません。</source>
        <translation>Line %1: not of the form “red green blue name”.</translation>
    </message>
    <message>
        <source>%1行目: 色の値が0から255の範囲にありません。</source>
        <translation>Line %1: a colour value is outside 0 to 255.</translation>
    </message>
    <message>
        <source>色が多すぎます (%1色まで)。ページの配色は5色です。</source>
        <translation>Too many colours (%1 at most); a page&apos;s scheme has five.</translation>
    </message>
    <message>
        <source>%1行目: 色の名前が、背景色 (Background)、Text、Link、Vlink、Alink のどれでもありません。</source>
        <extracomment>%1 the line; the names are those of the page&apos;s colours in either language</extracomment>
        <translation>Line %1: the colour is named none of Background (背景色), Text, Link, Vlink, Alink.</translation>
    </message>
    <message>
        <source>%1 という名前の色がありません。</source>
        <translation>No colour is named %1.</translation>
    </message>
    <message>
        <source>%1行目: %2 という名前の色が2つ目です。</source>
        <translation>Line %1: a second colour named %2.</translation>
    </message>
    <message>
        <source>そこに書き込む権限、または読む権限がありません。</source>
        <translation>You may not write or read there.</translation>
    </message>
    <message>
        <source>そこにあるのはあなたのファイルではありません (ほかのユーザーのリンクなど)。</source>
        <translation>What is there is not yours (another user&apos;s link, for one).</translation>
    </message>
    <message>
        <source>同じ名前のものがもうあります。</source>
        <translation>Something of that name is there already.</translation>
    </message>
    <message>
        <source>その名前のフォルダーがあります。</source>
        <translation>A folder has that name.</translation>
    </message>
    <message>
        <source>普通のファイルではありません。</source>
        <translation>That is not a plain file.</translation>
    </message>
    <message>
        <source>リンクの先がまたリンクです。</source>
        <translation>The link leads to another link.</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです。</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです。</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>そのファイルかフォルダーがありません。</source>
        <translation>No such file or folder.</translation>
    </message>
    <message>
        <source>そのファイルがありません。</source>
        <translation>No such file.</translation>
    </message>
    <message>
        <source>普通のファイルではないので読みません。</source>
        <translation>It is not a plain file, so it is not read.</translation>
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
    <message>
        <source>CSSカスタムプロパティ</source>
        <translation>CSS custom properties</translation>
    </message>
    <message>
        <source>SCSS変数</source>
        <translation>SCSS variables</translation>
    </message>
    <message>
        <source>デザイントークン (JSON)</source>
        <translation>Design tokens (JSON)</translation>
    </message>
    <message>
        <source>GIMPパレット</source>
        <translation>GIMP palette</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>tintwell: %1 に設定を保存できません: %2</source>
        <translation>tintwell: cannot save the settings in %1: %2</translation>
    </message>
    <message>
        <source>tintwell: %1 に設定を保存できません</source>
        <translation>tintwell: cannot save the settings in %1</translation>
    </message>
    <message>
        <source>設定を保存できません。次の変更のときにもう一度保存します。</source>
        <translation>The settings could not be saved. Tintwell tries again at the next change.</translation>
    </message>
</context>
<context>
    <name>RoleGroupAccessible</name>
    <message>
        <source>文字の役割</source>
        <translation>Text role</translation>
    </message>
</context>
<context>
    <name>RowCopyMenu</name>
    <message>
        <source>提案の色</source>
        <extracomment>The section of a copy menu that holds the proposed colour</extracomment>
        <translation>Suggested colour</translation>
    </message>
</context>
<context>
    <name>SchemePreview</name>
    <message>
        <source>見出しの例</source>
        <extracomment>The preview page&apos;s heading</extracomment>
        <translation>A sample heading</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>本文の中に%1、%2、%3があります。本文は16ピクセル、見出しは24ピクセルで表示しています。</source>
        <extracomment>The preview&apos;s paragraph: %1 a link, %2 a visited link, %3 an active link</extracomment>
        <translation>Body text with a %1, a %2 and an %3 in it. The body is shown at 16 pixels, the heading at 24.</translation>
    </message>
    <message>
        <source>リンク</source>
        <extracomment>The link in the preview&apos;s paragraph</extracomment>
        <translation>link</translation>
    </message>
    <message>
        <source>訪問済みのリンク</source>
        <extracomment>The visited link in the preview&apos;s paragraph</extracomment>
        <translation>visited link</translation>
    </message>
    <message>
        <source>クリック中のリンク</source>
        <extracomment>The active link in the preview&apos;s paragraph</extracomment>
        <translation>active link</translation>
    </message>
</context>
<context>
    <name>SchemeTableModel</name>
    <message>
        <source>%1: 本文との差 3:1 %2</source>
        <extracomment>%1 the pair, %2 passes or fails: a link told from the text by colour alone</extracomment>
        <translation>%1: 3:1 against the text: %2</translation>
    </message>
    <message>
        <source>%1: 目標 %2 %3、通常の文字 %4、大きな文字 %5、APCA %6</source>
        <extracomment>%1 the pair, %2 the target, %3 passes or fails, %4 and %5 the WCAG 2 levels for normal and large text, %6 the APCA use</extracomment>
        <translation>%1: target %2: %3; normal text %4; large text %5; APCA %6</translation>
    </message>
    <message>
        <source>背景に対して %1、Lc %2</source>
        <extracomment>The ratio and Lc of a proposed colour on the background</extracomment>
        <translation>%1 on the background, Lc %2</translation>
    </message>
    <message>
        <source>Textに対して %1、%2</source>
        <extracomment>%1 the ratio against the text, %2 the ratio and Lc on the background</extracomment>
        <translation>%1 against Text, %2</translation>
    </message>
    <message>
        <source>3:1 %1</source>
        <extracomment>The verdict of a link against the text: %1 passes or fails</extracomment>
        <translation>3:1 %1</translation>
    </message>
    <message>
        <source>届く色なし</source>
        <extracomment>No colour meets the target</extracomment>
        <translation>Out of reach</translation>
    </message>
    <message>
        <source>丸める前は %1</source>
        <extracomment>The unrounded ratio, which the verdicts read</extracomment>
        <translation>Unrounded: %1</translation>
    </message>
    <message>
        <source>APCAは背景の上の文字だけを測ります</source>
        <translation>APCA rates only text on the background</translation>
    </message>
    <message>
        <source>丸める前は Lc %1</source>
        <translation>Unrounded: Lc %1</translation>
    </message>
    <message>
        <source>この目標に届く色はありません</source>
        <translation>No colour reaches this target</translation>
    </message>
    <message>
        <source>目標を満たしています</source>
        <translation>Meets the target</translation>
    </message>
    <message>
        <source>直す必要はありません</source>
        <translation>No fix needed</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source>色だけで区別するリンクは、周りの本文と3:1以上の差が要ります (WCAG 2 の G183)</source>
        <translation>A link told apart by colour alone needs 3:1 against the text around it (WCAG 2 technique G183)</translation>
    </message>
    <message>
        <source>背景の上の文字</source>
        <translation>Text on the background</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>相手の色</source>
        <extracomment>The colour a pair&apos;s colour is read against: the background or the text</extracomment>
        <translation>Against</translation>
    </message>
    <message>
        <source>コントラスト比</source>
        <translation>Contrast ratio</translation>
    </message>
    <message>
        <source>通常の文字</source>
        <translation>Normal text</translation>
    </message>
    <message>
        <source>大きな文字</source>
        <translation>Large text</translation>
    </message>
    <message>
        <source>APCAの用途</source>
        <translation>APCA use</translation>
    </message>
    <message>
        <source>最小 (400)</source>
        <extracomment>The smallest font size at weight 400</extracomment>
        <translation>Min. size (400)</translation>
    </message>
    <message>
        <source>最小 (700)</source>
        <extracomment>The smallest font size at weight 700</extracomment>
        <translation>Min. size (700)</translation>
    </message>
    <message>
        <source>目標 %1</source>
        <translation>Target %1</translation>
    </message>
    <message>
        <source>提案</source>
        <translation>Suggestion</translation>
    </message>
    <message>
        <source>文字の役割の色 (見本が表示している色)</source>
        <translation>The role&apos;s colour, as its sample shows it</translation>
    </message>
    <message>
        <source>背景の色、またはリンクの周りの本文 (Text) の色</source>
        <translation>The background&apos;s colour, or for a link the colour of the text around it (Text)</translation>
    </message>
    <message>
        <source>WCAG 2 のコントラスト比、小数1桁に切り捨て</source>
        <translation>The WCAG 2 contrast ratio, rounded down to one decimal</translation>
    </message>
    <message>
        <source>通常の文字: AAは4.5:1以上、AAAは7:1以上</source>
        <translation>Normal text: AA from 4.5:1, AAA from 7:1</translation>
    </message>
    <message>
        <source>大きな文字 (18pt以上、太字は14pt以上): AAは3:1以上、AAAは4.5:1以上</source>
        <translation>Large text (18 pt and up, 14 pt bold and up): AA from 3:1, AAA from 4.5:1</translation>
    </message>
    <message>
        <source>APCAの明度コントラスト: 明るい背景に暗い文字で正、暗い背景に明るい文字で負</source>
        <translation>APCA&apos;s lightness contrast: positive for dark text on a light background, negative for light text on a dark one</translation>
    </message>
    <message>
        <source>APCAのBronze簡易モードで、このLcが使える用途</source>
        <translation>What this Lc is good for in APCA&apos;s Bronze simple mode</translation>
    </message>
    <message>
        <source>APCAのフォント表が、このLcで許す最小の文字サイズ (太さ400)</source>
        <translation>The smallest font size APCA&apos;s lookup table allows at this Lc (weight 400)</translation>
    </message>
    <message>
        <source>APCAのフォント表が、このLcで許す最小の文字サイズ (太さ700)</source>
        <translation>The smallest font size APCA&apos;s lookup table allows at this Lc (weight 700)</translation>
    </message>
    <message>
        <source>選んだ目標 (%1) を満たすか。リンクと本文の行は3:1</source>
        <translation>Whether the pair meets the chosen target (%1); a link against the text needs 3:1</translation>
    </message>
    <message>
        <source>目標を満たす一番近い色 (Oklabの距離)</source>
        <translation>The nearest colour that meets the target (by distance in Oklab)</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <extracomment>The row&apos;s verdicts, then its colour-vision warning</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>どの色覚でも本文と3:1以上違うか、本文と同じ色です</source>
        <translation>3:1 or more from the text with every vision, or the text’s own colour</translation>
    </message>
    <message>
        <source>どの色覚でも目標を満たすか、一般色覚でも満たしません</source>
        <translation>Meets the target with every vision, or fails it with normal vision already</translation>
    </message>
    <message>
        <source>色覚</source>
        <extracomment>The column of colour-vision warnings</extracomment>
        <translation>Colour vision</translation>
    </message>
    <message>
        <source>この色覚では働かなくなる組: 目標を満たす組が届かなくなるか、リンクと本文の差が3:1未満になり色だけでは見分けられません
%1</source>
        <translation>Pairs that stop working with a colour vision: a pair that meets its target fails it, or a link comes under 3:1 from the text, told apart by a hue that viewer does not see
%1</translation>
    </message>
</context>
<context>
    <name>SchemeText</name>
    <message>
        <source>通常の文字で4.5:1以上</source>
        <translation>4.5:1 or more for normal text</translation>
    </message>
    <message>
        <source>通常の文字で7:1以上</source>
        <translation>7:1 or more for normal text</translation>
    </message>
    <message>
        <source>APCAのLcの大きさが60以上: 本文以外の文字</source>
        <translation>APCA Lc of 60 or more either way: content text other than body text</translation>
    </message>
    <message>
        <source>APCAのLcの大きさが75以上: 本文</source>
        <translation>APCA Lc of 75 or more either way: body text</translation>
    </message>
    <message>
        <source>APCAのLcの大きさが90以上: 本文に最適</source>
        <translation>APCA Lc of 90 or more either way: preferred for body text</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <extracomment>A link role against the text role; the role names stay as they are</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1 / 背景</source>
        <extracomment>A role on the page background</extracomment>
        <translation>%1 / background</translation>
    </message>
    <message>
        <source>%1.%2:1</source>
        <extracomment>A WCAG 2 contrast ratio, %1.%2 to one</extracomment>
        <translation>%1.%2:1</translation>
    </message>
    <message>
        <source>不合格</source>
        <extracomment>No WCAG 2 level is reached</extracomment>
        <translation>Fail</translation>
    </message>
    <message>
        <source>本文に最適</source>
        <translation>Body text, preferred</translation>
    </message>
    <message>
        <source>本文</source>
        <translation>Body text</translation>
    </message>
    <message>
        <source>本文以外の文字</source>
        <translation>Content text</translation>
    </message>
    <message>
        <source>見出し・大きな文字</source>
        <translation>Headlines, large text</translation>
    </message>
    <message>
        <source>補助的な文字</source>
        <translation>Spot text</translation>
    </message>
    <message>
        <source>文字以外</source>
        <translation>Non-text</translation>
    </message>
    <message>
        <source>読めない</source>
        <translation>Not readable</translation>
    </message>
    <message>
        <source>Lc 90以上: 本文の段落に最も適しています</source>
        <translation>Lc 90 or more: the best for paragraphs of body text</translation>
    </message>
    <message>
        <source>Lc 75以上: 本文の段落に使えます</source>
        <translation>Lc 75 or more: fit for paragraphs of body text</translation>
    </message>
    <message>
        <source>Lc 60以上: 本文ではない読ませる文字に使えます</source>
        <translation>Lc 60 or more: fit for content text that is not body text</translation>
    </message>
    <message>
        <source>Lc 45以上: 見出しと大きな文字に使えます</source>
        <translation>Lc 45 or more: fit for headlines and large text</translation>
    </message>
    <message>
        <source>Lc 30以上: 注記や入力例など、読み流してよい文字だけです</source>
        <translation>Lc 30 or more: only for spot text, such as notes and placeholders</translation>
    </message>
    <message>
        <source>Lc 15以上: 区切り線など文字以外だけです</source>
        <translation>Lc 15 or more: only for non-text, such as dividers</translation>
    </message>
    <message>
        <source>Lc 15未満: 見分けられないことがあります</source>
        <translation>Below Lc 15: may not be told apart at all</translation>
    </message>
    <message>
        <source>使えません</source>
        <extracomment>No text of any size: too little contrast</extracomment>
        <translation>Not usable</translation>
    </message>
    <message>
        <source>文字以外のみ</source>
        <translation>Non-text only</translation>
    </message>
    <message>
        <source>%1 px</source>
        <extracomment>A font size in CSS pixels</extracomment>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>、</source>
        <extracomment>Between the items of a list in words</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>色覚の警告: %1 では本文との差が3:1未満</source>
        <extracomment>%1 the visions with which a link is less than 3:1 from the text</extracomment>
        <translation>Colour vision warning: under 3:1 from the text with %1</translation>
    </message>
    <message>
        <source>色覚の警告: %1 では目標に届きません</source>
        <extracomment>%1 the visions with which a pair that meets its target fails it</extracomment>
        <translation>Colour vision warning: fails the target with %1</translation>
    </message>
    <message>
        <source>本文との差 %1</source>
        <extracomment>A link&apos;s ratio against the text as a viewer sees it</extracomment>
        <translation>%1 from the text</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 a vision, %2 the figure the target reads as that viewer sees the pair</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SchemeWindow</name>
    <message>
        <source>配色の検査</source>
        <extracomment>The title of the colour check window</extracomment>
        <translation>Colour check</translation>
    </message>
    <message>
        <source>目標(&amp;T):</source>
        <translation>&amp;Target:</translation>
    </message>
    <message>
        <source>直すときに目指す値</source>
        <translation>What a fix aims for</translation>
    </message>
    <message>
        <source>Webセーフ色に丸める(&amp;W)</source>
        <translation>Round to &amp;web-safe colours</translation>
    </message>
    <message>
        <source>提案をWebセーフ色の中から選びます。メインウィンドウのメニューと同じ設定です</source>
        <translation>Suggests web-safe colours only; the same option as in the main window&apos;s menu</translation>
    </message>
    <message>
        <source>配色の組</source>
        <translation>Colour pairs</translation>
    </message>
    <message>
        <source>Return または ダブルクリックで、その組を直します</source>
        <translation>Return or a double-click fixes the pair</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>提案</source>
        <translation>Suggestion</translation>
    </message>
    <message>
        <source>提案の色</source>
        <translation>Suggested colour</translation>
    </message>
    <message>
        <source>直す(&amp;F)</source>
        <translation>&amp;Fix</translation>
    </message>
    <message>
        <source>すべて直す(&amp;A)</source>
        <translation>Fix &amp;all</translation>
    </message>
    <message>
        <source>目標を満たさないすべての組に、提案の色を選びます</source>
        <translation>Picks the suggested colour for every pair that misses the target</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>%1: 目標を満たしています</source>
        <translation>%1: meets the target</translation>
    </message>
    <message>
        <source>%1: 目標に届きません。直すと次の色になります</source>
        <translation>%1: misses the target. A fix gives this colour:</translation>
    </message>
    <message>
        <source>%1: この目標に届く色はありません</source>
        <translation>%1: no colour reaches this target</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>%1 を %2 にします</source>
        <translation>Sets %1 to %2</translation>
    </message>
    <message>
        <source>選んだ組を、目標に届く一番近い色に直します</source>
        <translation>Fixes the chosen pair with the nearest colour that meets the target</translation>
    </message>
    <message>
        <source>%1 は目標を満たしています。</source>
        <translation>%1 meets the target.</translation>
    </message>
    <message>
        <source>%1: この目標に届く色はありません。何も変えていません。</source>
        <translation>%1: no colour reaches this target. Nothing was changed.</translation>
    </message>
    <message>
        <source>%1 を %2 にしました。</source>
        <translation>Set %1 to %2.</translation>
    </message>
    <message>
        <source>%1 を %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>、</source>
        <extracomment>Between the items of a list</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 にしました。</source>
        <translation>Set %1.</translation>
    </message>
    <message>
        <source>%1 はこの目標に届く色がないので変えていません。</source>
        <translation>%1 left as it is: no colour reaches this target.</translation>
    </message>
    <message>
        <source>すべての組が目標を満たしています。</source>
        <translation>Every pair meets the target.</translation>
    </message>
    <message>
        <source>このウィンドウを閉じます (Escape)</source>
        <translation>Closes this window (Escape)</translation>
    </message>
    <message>
        <source>コピー(&amp;Y)</source>
        <translation>Cop&amp;y</translation>
    </message>
    <message>
        <source>選んだ組の色を、形式を選んでコピーします</source>
        <translation>Copies a colour of the chosen pair in the format you choose</translation>
    </message>
    <message>
        <source>ダーク版を作る(&amp;D)</source>
        <translation>Make a &amp;dark version</translation>
    </message>
    <message>
        <source>背景を同じ色相の暗い色にし、文字色はLcの大きさを保ったまま明暗を逆にした配色を提案します</source>
        <translation>Proposes a scheme with a dark background of the same hue, and each text colour light where it was dark, keeping the size of its Lc</translation>
    </message>
    <message>
        <source>書き出す(&amp;E)…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>ページの色をCSSカスタムプロパティ、SCSS変数、デザイントークン、GIMPパレットにします</source>
        <translation>Makes the page&apos;s colours CSS custom properties, SCSS variables, design tokens or a GIMP palette</translation>
    </message>
    <message>
        <source>配色の保存と管理(&amp;M)…</source>
        <translation>Sche&amp;mes…</translation>
    </message>
    <message>
        <source>ページの配色を名前を付けて保存し、保存した配色を開きます</source>
        <translation>Saves the page&apos;s scheme under a name and opens saved schemes</translation>
    </message>
    <message>
        <source>見え方(&amp;V):</source>
        <translation>&amp;Vision:</translation>
    </message>
    <message>
        <source>プレビューを、選んだ色覚での見え方で表示します。表の「色覚」の列は、どの色覚で組が働かなくなるかを示します。
%1</source>
        <translation>Shows the preview as seen with the colour vision chosen. The table’s Colour vision column shows with which visions each pair stops working.
%1</translation>
    </message>
    <message>
        <source>判定は丸める前の値で決めます。比は小数1桁に切り捨てて表示するので、4.499:1は4.4:1と表示されてAAに届きません。Lcは整数に丸めて表示するので、Lc 74.6は75と表示されてもLc 75には届きません。リンクと本文の行は、色だけで区別されるリンクが周りの本文と3:1以上違うかを見ます (WCAG 2 の G183)。直すと役割の色だけが変わり、背景は変わりません。「色覚」の列は、目標を満たす組がその色覚では届かなくなるか、リンクと本文の差がその色覚では3:1未満になることを示します。</source>
        <translation>Verdicts are made on the unrounded values. Ratios are shown rounded down to one decimal, so 4.499:1 shows as 4.4:1 and misses AA. Lc is shown rounded to a whole number, so Lc 74.6 shows as 75 yet does not reach Lc 75. The rows of a link against Text check that a link told apart by colour alone differs from the text around it by 3:1 or more (WCAG 2 technique G183). A fix changes only the role&apos;s colour, never the background. The Colour vision column shows where a pair that meets its target fails it with a colour vision, or where a link comes under 3:1 from the text with one.</translation>
    </message>
</context>
<context>
    <name>SchemesDialog</name>
    <message>
        <source>配色の保存と管理</source>
        <extracomment>The title of the window of saved schemes</extracomment>
        <translation>Schemes</translation>
    </message>
    <message>
        <source>保存した配色(&amp;L):</source>
        <translation>Sa&amp;ved schemes:</translation>
    </message>
    <message>
        <source>Return またはダブルクリックで、その配色を開きます</source>
        <translation>Return or a double click opens the scheme</translation>
    </message>
    <message>
        <source>今の配色を保存(&amp;S)…</source>
        <translation>&amp;Save the page…</translation>
    </message>
    <message>
        <source>ページの背景色と4つの文字色を、名前を付けて保存します</source>
        <translation>Saves the page&apos;s background and four text colours under a name</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>選んだ配色をページの背景色と文字色にします (Return)</source>
        <translation>Makes the chosen scheme the page&apos;s background and text colours (Return)</translation>
    </message>
    <message>
        <source>名前を変更(&amp;R)…</source>
        <translation>&amp;Rename…</translation>
    </message>
    <message>
        <source>選んだ配色の名前を変えます (F2)</source>
        <translation>Renames the chosen scheme (F2)</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>選んだ配色を削除します (Delete)</source>
        <translation>Deletes the chosen scheme (Delete)</translation>
    </message>
    <message>
        <source>ファイルから読み込む(&amp;I)…</source>
        <translation>&amp;Import a file…</translation>
    </message>
    <message>
        <source>役割の名前が付いたGIMPパレット (.gpl) を配色として開きます</source>
        <translation>Opens a GIMP palette (.gpl) whose colours are named by role as a scheme</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>このウィンドウを閉じます (Escape)</source>
        <translation>Closes this window (Escape)</translation>
    </message>
    <message>
        <source>この配色のファイルは読めません</source>
        <translation>This scheme&apos;s file cannot be read</translation>
    </message>
    <message>
        <source>データのフォルダーがないので、配色を保存できません</source>
        <translation>There is no data folder, so no scheme can be saved</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>この名前は使えません</source>
        <translation>This name cannot be used</translation>
    </message>
    <message>
        <source>「%1」は配色の名前に使えません。</source>
        <translation>“%1” cannot name a scheme.</translation>
    </message>
    <message>
        <source>名前は1文字から、UTF-8で%1バイトまでです。「/」と制御文字は使えず、「.」では始められません。</source>
        <translation>A name is at least one character and at most %1 bytes of UTF-8; it cannot hold “/” or control characters, nor start with “.”.</translation>
    </message>
    <message>
        <source>配色を開けません</source>
        <translation>Cannot open the scheme</translation>
    </message>
    <message>
        <source>「%1」を開けません。</source>
        <translation>Cannot open “%1”.</translation>
    </message>
    <message>
        <source>配色を保存</source>
        <translation>Save the scheme</translation>
    </message>
    <message>
        <source>配色の名前(&amp;N):</source>
        <translation>Scheme &amp;name:</translation>
    </message>
    <message>
        <source>配色を置き換えますか</source>
        <translation>Replace the scheme?</translation>
    </message>
    <message>
        <source>「%1」という配色はもうあります。今の配色で置き換えますか?</source>
        <translation>A scheme named “%1” exists. Replace it with the page&apos;s scheme?</translation>
    </message>
    <message>
        <source>置き換える(&amp;R)</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>配色を保存できません</source>
        <translation>Cannot save the scheme</translation>
    </message>
    <message>
        <source>「%1」を保存できませんでした。</source>
        <translation>Could not save “%1”.</translation>
    </message>
    <message>
        <source>今の配色を「%1」として保存しました。</source>
        <translation>Saved the page&apos;s scheme as “%1”.</translation>
    </message>
    <message>
        <source>「%1」を開きました。</source>
        <translation>Opened “%1”.</translation>
    </message>
    <message>
        <source>配色の名前を変更</source>
        <translation>Rename the scheme</translation>
    </message>
    <message>
        <source>新しい名前(&amp;N):</source>
        <translation>New &amp;name:</translation>
    </message>
    <message>
        <source>名前を変えられません</source>
        <translation>Cannot rename</translation>
    </message>
    <message>
        <source>「%1」を「%2」にできませんでした。</source>
        <translation>Could not rename “%1” to “%2”.</translation>
    </message>
    <message>
        <source>「%1」を「%2」にしました。</source>
        <translation>Renamed “%1” to “%2”.</translation>
    </message>
    <message>
        <source>配色を削除しますか</source>
        <translation>Delete the scheme?</translation>
    </message>
    <message>
        <source>「%1」を削除しますか? 元に戻せません。</source>
        <translation>Delete “%1”? This cannot be undone.</translation>
    </message>
    <message>
        <source>配色を削除できません</source>
        <translation>Cannot delete the scheme</translation>
    </message>
    <message>
        <source>「%1」を削除できませんでした。</source>
        <translation>Could not delete “%1”.</translation>
    </message>
    <message>
        <source>「%1」を削除しました。</source>
        <translation>Deleted “%1”.</translation>
    </message>
    <message>
        <source>GIMPパレットを読み込む</source>
        <translation>Import a GIMP palette</translation>
    </message>
    <message>
        <source>GIMPパレット (*.gpl)</source>
        <translation>GIMP palettes (*.gpl)</translation>
    </message>
    <message>
        <source>すべてのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>%1 を開きました。</source>
        <translation>Opened %1.</translation>
    </message>
    <message>
        <source>配色として開けません</source>
        <translation>Cannot open as a scheme</translation>
    </message>
    <message>
        <source>%1 を配色として開けません。</source>
        <translation>Cannot open %1 as a scheme.</translation>
    </message>
</context>
<context>
    <name>SpokenText</name>
    <message>
        <source>コントラスト比 %1.%2:1 (%3)</source>
        <extracomment>%1.%2 the WCAG 2 contrast ratio, %3 its grade</extracomment>
        <translation>contrast %1.%2:1 (%3)</translation>
    </message>
    <message>
        <source>背景</source>
        <comment>pick target</comment>
        <translation>Background</translation>
    </message>
    <message>
        <source>背景 #%1、%2の%3</source>
        <extracomment>%1 the background&apos;s code, %2 the selected role, %3 its contrast on the background</extracomment>
        <translation>Background #%1, %2 %3</translation>
    </message>
    <message>
        <source>%1 #%2、%3</source>
        <extracomment>%1 the role, %2 its code, %3 its contrast on the background</extracomment>
        <translation>%1 #%2, %3</translation>
    </message>
    <message>
        <source>色相 %1度、#%2</source>
        <extracomment>%1 the hue in degrees, %2 the resulting colour code</extracomment>
        <translation>Hue %1 degrees, #%2</translation>
    </message>
    <message>
        <source>彩度 %1パーセント、#%2</source>
        <translation>Saturation %1 percent, #%2</translation>
    </message>
    <message>
        <source>明度 %1パーセント、#%2</source>
        <translation>Value %1 percent, #%2</translation>
    </message>
    <message>
        <source>0〜360度</source>
        <translation>0 to 360 degrees</translation>
    </message>
    <message>
        <source>0〜100パーセント</source>
        <translation>0 to 100 percent</translation>
    </message>
    <message>
        <source>コピーしました: %1</source>
        <extracomment>%1 the copied text, cut when long</extracomment>
        <translation>Copied %1</translation>
    </message>
    <message>
        <source>%1 #%2、正確な色</source>
        <extracomment>%1 the target, %2 the exact colour&apos;s code</extracomment>
        <translation>%1 #%2, exact</translation>
    </message>
    <message>
        <source>%1 #%2、パレット %3番</source>
        <extracomment>%1 the target, %2 the code, %3 the swatch&apos;s number in the palette, from 1</extracomment>
        <translation>%1 #%2, palette %3</translation>
    </message>
    <message>
        <source>%2件中%1番目</source>
        <extracomment>%1 the entry&apos;s place from 1, %2 the number of entries</extracomment>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>ポインターの下 #%1</source>
        <translation>Under the pointer #%1</translation>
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
    <name>VisionText</name>
    <message>
        <source>一般色覚</source>
        <extracomment>No simulation: colours as they are</extracomment>
        <translation>Normal vision</translation>
    </message>
    <message>
        <source>1型2色覚 (P型)</source>
        <translation>Protanopia</translation>
    </message>
    <message>
        <source>1型3色覚 (P型・弱)</source>
        <extracomment>The milder, anomalous form of protan colour vision</extracomment>
        <translation>Protanomaly</translation>
    </message>
    <message>
        <source>2型2色覚 (D型)</source>
        <translation>Deuteranopia</translation>
    </message>
    <message>
        <source>2型3色覚 (D型・弱)</source>
        <translation>Deuteranomaly</translation>
    </message>
    <message>
        <source>3型2色覚 (T型)</source>
        <translation>Tritanopia</translation>
    </message>
    <message>
        <source>3型3色覚 (T型・弱)</source>
        <translation>Tritanomaly</translation>
    </message>
    <message>
        <source>1色覚 (全色盲)</source>
        <translation>Achromatopsia</translation>
    </message>
    <message>
        <source>P</source>
        <extracomment>A few letters for protanopia, in a table cell</extracomment>
        <translation>P</translation>
    </message>
    <message>
        <source>P弱</source>
        <extracomment>A few letters for protanomaly, in a table cell</extracomment>
        <translation>PA</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>D弱</source>
        <translation>DA</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>T弱</source>
        <translation>TA</translation>
    </message>
    <message>
        <source>1色</source>
        <extracomment>A few letters for achromatopsia, in a table cell</extracomment>
        <translation>Ach</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 a vision&apos;s letters, %2 its name</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Machado、Oliveira、Fernandes (2009) のモデルで、線形のsRGBに行列を掛けて再現します。弱い型は重さ0.6です。1色覚は輝度だけを残します。</source>
        <translation>Machado, Oliveira and Fernandes’s model (2009), a matrix applied to linear sRGB. The milder forms are at severity 0.6. Achromatopsia keeps the luminance alone.</translation>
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
        <source>配色を検査…</source>
        <translation>Check colours…</translation>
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
    <message>
        <source>ページを書き出す…</source>
        <translation>Export the page…</translation>
    </message>
    <message>
        <source>ページの色をCSSカスタムプロパティ、SCSS変数、デザイントークン、GIMPパレットにします</source>
        <translation>Makes the page&apos;s colours CSS custom properties, SCSS variables, design tokens or a GIMP palette</translation>
    </message>
    <message>
        <source>配色の保存と管理…</source>
        <translation>Schemes…</translation>
    </message>
    <message>
        <source>ページの配色を名前を付けて保存し、保存した配色を開きます</source>
        <translation>Saves the page&apos;s scheme under a name and opens saved schemes</translation>
    </message>
    <message>
        <source>履歴を保存する</source>
        <translation>Keep history</translation>
    </message>
    <message>
        <source>色の履歴を次に起動したときにも残します</source>
        <translation>Keeps the colour history for the next start</translation>
    </message>
    <message>
        <source>形式を選んでコピー</source>
        <translation>Copy as</translation>
    </message>
    <message>
        <source>色覚</source>
        <comment>caption</comment>
        <extracomment>Caption of the mark that a colour-vision simulation is on, 24 x 12 pixels at 9 points</extracomment>
        <translation>Vision</translation>
    </message>
    <message>
        <source>色覚シミュレーション</source>
        <translation>Colour vision</translation>
    </message>
    <message>
        <source>色覚シミュレーション: %1
帯、プレビュー、見本をこの色覚での見え方で描いています。コード、コピー、取る色は本当の色のままです。</source>
        <extracomment>The mark&apos;s tooltip: %1 the vision simulated</extracomment>
        <translation>Colour vision simulation: %1
The strip, the preview and the samples are drawn as seen with this vision. Codes, copies and picked colours stay the true colours.</translation>
    </message>
</context>
</TS>
