"""Regenerates every picture, sound and music file in content/, the icons in
packaging/icons/ and packaging/windows/ and the screen previews in docs/. Run
through tools/make_content."""

import argparse
import os

from . import fonts, glyphs, icon, messages, terminal, title, trove


def write_pictures(content, theme, windows_icon):
    faces = {"text": fonts.text_face(), "magnetic": fonts.magnetic_face()}
    faces["text"].sheet().save(f"{content}/text.png")
    faces["magnetic"].sheet().save(f"{content}/magnetic.png")
    with open(f"{content}/FONTS-LICENSE.txt", "w", encoding="utf-8") as note:
        note.write(fonts.license_note())
    glyph_sheet = glyphs.make_glyphs()
    glyph_sheet.save(f"{content}/glyphs.png")
    icon.write_icons(glyph_sheet, content, theme)
    icon.write_windows_icon(glyph_sheet, windows_icon)
    messages.make_messages().save(f"{content}/messages.png")
    terminal.make_terminal(faces).save(f"{content}/terminal.png")
    title.make_title(faces).save(f"{content}/title.png")
    trove.make_trove(faces).save(f"{content}/trove.png")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--pictures", action="store_true", help="only the pictures and previews")
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    content = os.path.join(root, "content")
    docs = os.path.join(root, "docs")
    write_pictures(
        content,
        os.path.join(root, "packaging", "icons", "hicolor"),
        os.path.join(root, "packaging", "windows", "talmeth.ico"),
    )
    from . import preview

    preview.make_previews(content, docs)
    if not args.pictures:
        from . import sounds, music

        sounds.write_sounds(content)
        music.write_music(content)


main()
